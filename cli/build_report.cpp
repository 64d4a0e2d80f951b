#include "cli/build_report.h"

#include <sstream>

#include "builder/segmenter.h"

namespace utahako::cli {
namespace {

// The sentences left out as no prose, by reason.
void writeLeftOut(std::ostream& out, const builder::BuildSummary& summary, std::size_t leftOut)
{
    static constexpr const char* kReasons[builder::kLeftOutReasons] = {
        "マークアップや変数、プログラム", "URL やパス", "コマンドのオプション",
        "ほとんどラテン文字か記号"};
    out << "文章でない " << leftOut << " 文を外しました:";
    const char* separator = " ";
    for (std::size_t reason = 0; reason < builder::kLeftOutReasons; ++reason) {
        if (summary.leftOut[reason] > 0) {
            out << separator << kReasons[reason] << " " << summary.leftOut[reason];
            separator = "、";
        }
    }
    out << "\n";
}

} // namespace

std::string formatBuildSummary(const builder::BuildSummary& summary,
                               const builder::BuildOptions& options)
{
    std::ostringstream out;
    std::size_t leftOut = 0;
    for (const std::size_t count : summary.leftOut) {
        leftOut += count;
    }
    out << "文 " << summary.sentences + leftOut << " を読み、" << summary.sentences
        << " 文からフレーズ " << summary.phrases << "（" << summary.distinctPhrases
        << " 種類）、行 " << summary.lines << "、落とした文字 " << summary.dropped.count << "\n";
    if (leftOut > 0) {
        writeLeftOut(out, summary, leftOut);
    }
    if (summary.longSentences > 0) {
        out << "長い文 (" << builder::kLongestSegmenterRun << " バイトを超える) "
            << summary.longSentences << " 文は、区切って読みました。\n";
    }
    if (summary.marksRemoved > 0) {
        out << "注の印や顔文字を " << summary.marksRemoved << " 文から除きました。\n";
    }
    if (summary.droppedPhrases > 0) {
        out << "行数の上限 " << options.maxLines << " 行に収まらない " << summary.droppedPhrases
            << " 種類のフレーズを外しました。\n";
    }
    if (summary.dropped.count > 0) {
        out << (options.utf8 ? "読めなかった文字" : "コードページ 932 にない文字") << " "
            << summary.dropped.count << " 個を落としました:";
        for (const std::string& character : summary.dropped.examples) {
            out << ' ' << character;
        }
        out << "\n";
    }
    if (summary.endsAdded > 0) {
        out << "どの幅でも行が終わるよう、" << summary.endsAdded << " 行に EOS を加えました。\n";
    }
    return std::move(out).str();
}

std::string formatBuildProgress(int percent)
{
    // A line of its own each time, so that logs stay readable.
    return "解析中… " + std::to_string(percent) + "%\n";
}

} // namespace utahako::cli

#include "builder/mecab_segmenter.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <mecab.h>
#include <memory>

#include "builder/bunsetsu.h"
#include "builder/mecab_location.h"

namespace utahako::builder {
namespace {

// IPAdic's features: part of speech first, the reading eighth. Words it does not know carry
// seven fields and no reading.
Reading readingOf(std::string_view surface, std::string_view feature)
{
    // Seven commas are skipped to reach the eighth field: 名詞,一般,*,*,*,*,雨,アメ,アメ gives アメ. With
    // fewer commas kana stays empty, and MoraCounter::read then falls back on the surface.
    Reading reading{std::string(surface), {}};
    std::size_t start = 0;
    for (int field = 0; field < 7; ++field) {
        const std::size_t comma = feature.find(',', start);
        if (comma == std::string_view::npos) {
            return reading;
        }
        start = comma + 1;
    }
    // Where no comma follows, find gives npos and substr cuts the huge length down to the rest of
    // the feature.
    const std::string_view kana = feature.substr(start, feature.find(',', start) - start);
    if (kana != "*") {
        reading.kana = kana;
    }
    return reading;
}

class MecabSegmenter : public Segmenter
{
public:
    MecabSegmenter(std::shared_ptr<MeCab::Model> model, MeCab::Tagger* tagger,
                   MeCab::Lattice* lattice)
        : m_model(std::move(model))
        , m_tagger(tagger)
        , m_lattice(lattice)
    {
    }

    // The model is shared; a tagger and a lattice of its own let it parse beside this one.
    std::unique_ptr<Segmenter> beside() override
    {
        std::unique_ptr<MeCab::Tagger> tagger(m_model->createTagger());
        std::unique_ptr<MeCab::Lattice> lattice(m_model->createLattice());
        if (!tagger || !lattice) {
            return nullptr;
        }
        return std::make_unique<MecabSegmenter>(m_model, tagger.release(), lattice.release());
    }

    std::vector<std::string> segment(std::string_view sentence) override
    {
        std::vector<std::string> texts;
        for (Phrase& phrase : segmentPhrases(sentence)) {
            texts.push_back(std::move(phrase.text));
        }
        return texts;
    }

    // A longer text than MeCab is given at once goes in runs, each cut after a whole phrase.
    std::vector<Phrase> segmentPhrases(std::string_view sentence) override
    {
        if (sentence.size() <= kLongestSegmenterRun) {
            return segmentRun(sentence);
        }
        std::vector<Phrase> phrases;
        segmentInRuns(
            sentence, [&](std::string_view run) { return segmentRun(run); },
            [&](std::vector<Phrase>&& got) {
                std::move(got.begin(), got.end(), std::back_inserter(phrases));
            });
        return phrases;
    }

    // Readings are asked of verse lines, far shorter than a run; a longer text is no verse.
    std::optional<std::vector<Reading>> readings(std::string_view text) override
    {
        if (text.size() > kLongestSegmenterRun) {
            return std::nullopt;
        }
        return readRun(text);
    }

private:
    std::vector<Phrase> segmentRun(std::string_view sentence)
    {
        // The lattice keeps a pointer to the text, so it must stay alive through the walk below.
        m_text.assign(sentence);
        m_lattice->set_sentence(m_text.c_str(), m_text.size());
        if (!m_tagger->parse(m_lattice.get())) {
            return {};
        }
        m_morphemes.clear();
        for (const MeCab::Node* node = m_lattice->bos_node(); node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
                continue;
            }
            m_morphemes.push_back({std::string_view(node->surface, node->length),
                                   node->feature ? std::string_view(node->feature) : "",
                                   node->rlength > node->length});
        }
        return groupIntoTaggedPhrases(m_morphemes);
    }

    std::optional<std::vector<Reading>> readRun(std::string_view text)
    {
        m_text.assign(text);
        m_lattice->set_sentence(m_text.c_str(), m_text.size());
        if (!m_tagger->parse(m_lattice.get())) {
            return std::nullopt;
        }
        std::vector<Reading> words;
        for (const MeCab::Node* node = m_lattice->bos_node(); node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
                continue;
            }
            words.push_back(readingOf(std::string_view(node->surface, node->length),
                                      node->feature ? std::string_view(node->feature) : ""));
        }
        return words;
    }

    std::shared_ptr<MeCab::Model> m_model;
    std::unique_ptr<MeCab::Tagger> m_tagger;
    std::unique_ptr<MeCab::Lattice> m_lattice;
    std::string m_text;
    // Holds views into m_text and the parse, so it is valid only until the next query of either
    // kind.
    std::vector<Morpheme> m_morphemes;
};

} // namespace

bool mecabBuiltIn()
{
    return true;
}

std::unique_ptr<Segmenter> createMecabSegmenter()
{
    // Each argument whole, so that a path with spaces in it stays one path.
    std::vector<std::string> arguments = mecabArguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    errno = 0;
    std::unique_ptr<MeCab::Model> model(
        MeCab::createModel(static_cast<int>(argv.size()), argv.data()));
    if (!model) {
        // MeCab names its dictionary whenever mapping it fails, also when memory ran out.
        if (errno == ENOMEM) {
            throw SegmenterUnavailable(Message(MessageId::MecabOutOfMemory));
        }
        const char* reason = MeCab::getLastError();
        throw SegmenterUnavailable(explainMissingDictionary(
            {MessageId::MecabDictionaryUnreadable, {reason ? reason : "?"}}));
    }
    // The text goes in as UTF-8; a dictionary in another character set would cut it to pieces.
    const MeCab::DictionaryInfo* info = model->dictionary_info();
    const std::string charset = info && info->charset ? info->charset : "";
    if (charset != "utf-8" && charset != "UTF-8" && charset != "utf8" && charset != "UTF8") {
        throw SegmenterUnavailable({MessageId::MecabDictionaryNotUtf8, {charset}});
    }
    std::unique_ptr<MeCab::Tagger> tagger(model->createTagger());
    std::unique_ptr<MeCab::Lattice> lattice(model->createLattice());
    if (!tagger || !lattice) {
        throw SegmenterUnavailable(Message(MessageId::MecabNotReady));
    }
    return std::make_unique<MecabSegmenter>(std::shared_ptr<MeCab::Model>(std::move(model)),
                                            tagger.release(), lattice.release());
}

} // namespace utahako::builder

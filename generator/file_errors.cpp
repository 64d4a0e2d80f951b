/*
 * Turns errno values and file paths into the text that messages show.
 */
#include "generator/file_errors.h"

#include <cerrno>
#include <system_error>

namespace utahako {

std::string fileErrorReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルが見つかりません。";
    case EACCES:
    case EPERM:
        return "読み取りの権限がないか、ほかのプログラムが使用中です。";
    case EISDIR:
        return "ファイルではなくフォルダーです。";
    case ENOMEM:
        return "大きすぎて読み込めません。";
    default:
        return "読み込みに失敗しました。";
    }
}

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // When absolute fails, ec is set and the path is shown as given. Normalizing is purely
    // textual: a/../b becomes b even if a is a symbolic link.
    const std::u8string name = (ec ? path : full).lexically_normal().u8string();
    return std::string(name.begin(), name.end());
}

} // namespace utahako

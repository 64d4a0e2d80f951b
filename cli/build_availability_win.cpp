/*
 * Names the folder MeCab must be in before the Windows rebuild.
 */
#include "cli/build_availability.h"

namespace utahako::cli {

std::string_view mecabBuildAdvice()
{
    return "build を使うには、ソースの隣の ../shared/mecab-windows に Windows 用の MeCab を"
           "置いてから Windows 版を作り直してください。";
}

} // namespace utahako::cli

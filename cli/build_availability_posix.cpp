/*
 * Names the packages to install and the script to rebuild with.
 */
#include "cli/build_availability.h"

namespace utahako::cli {

std::string_view mecabBuildAdvice()
{
    return "build を使うには、libmecab-dev と mecab-ipadic-utf8 を入れてから scripts/run で"
           "作り直してください。";
}

} // namespace utahako::cli

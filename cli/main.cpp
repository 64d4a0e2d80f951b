#include <iostream>

#include "generator/errors.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"

int main(int argc, char** argv)
{
    try {
        utahako::ClockRandomSource random;
        const auto path = argc > 1 ? std::filesystem::path(argv[1]) : utahako::defaultPhrasePath();
        std::cout << utahako::GeneratePoem(path, {}, random);
    } catch (const utahako::GenerationError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

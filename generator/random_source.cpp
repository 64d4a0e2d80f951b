#include "generator/random_source.h"

#include <chrono>

namespace utahako {
namespace {

// The top 24 bits of a draw give every float in [0, 1) on a 2^-24 grid and never 1.0, which
// uniform_real_distribution<float> can return.
template <typename Engine> float unitFloat(Engine& engine)
{
    const auto bits = static_cast<std::uint32_t>(engine() >> (Engine::word_size - 24));
    return static_cast<float>(bits) * 0x1p-24f;
}

} // namespace

ClockRandomSource::ClockRandomSource()
{
    reseed();
}

void ClockRandomSource::reseed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device device;
    std::seed_seq seeds{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                        device(), device()};
    m_engine.seed(seeds);
}

float ClockRandomSource::next()
{
    return unitFloat(m_engine);
}

SeededRandomSource::SeededRandomSource(std::uint64_t seed)
    : m_engine(seed)
{
}

float SeededRandomSource::next()
{
    return unitFloat(m_engine);
}

} // namespace utahako

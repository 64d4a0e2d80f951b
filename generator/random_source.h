#pragma once

#include <cstdint>
#include <random>

namespace utahako {

// Uniform single-precision values in [0, 1). The generator reseeds its source at the start of
// every poem; a seeded source ignores that so that tests and scripts get repeatable poems.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float next() = 0;
};

class ClockRandomSource : public RandomSource
{
public:
    ClockRandomSource();
    void reseed() override;
    float next() override;

private:
    std::mt19937 m_engine;
};

class SeededRandomSource : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint64_t seed);
    void reseed() override {}
    float next() override;

private:
    std::mt19937_64 m_engine;
};

} // namespace utahako

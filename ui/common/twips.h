#pragma once

namespace utahako::ui {

// Window and control measures are kept in twips, 1/1440 inch; at 96 dots per inch 15 twips
// make one device-independent pixel, and Qt scales those on high-density screens.
inline constexpr int kTwipsPerPixel = 15;

// The nearest pixel, halves rounded up.
constexpr int twipsToPixels(int twips)
{
    return (twips * 2 + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

} // namespace utahako::ui

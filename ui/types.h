// Plain types shared by the whole platform layer: colours, results, fonts.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Colours are 0x00BBGGRR values: red in the low byte.
using TColor = std::uint32_t;

constexpr TColor rgb(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int red_of(TColor c) { return int(c & 0xFF); }
constexpr int green_of(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int blue_of(TColor c) { return int((c >> 16) & 0xFF); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// The face colour of buttons and dialogs.
constexpr TColor clBtnFace = 0xC0C0C0;

// The result of a modal run; the numbers follow the usual dialog convention.
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class MouseButton { Left, Right, Middle };

enum class Alignment { Left, Center, Right };

enum class BorderStyle { Dialog, Sizeable, ToolWindow, None, Single };

enum class Bevel { None, Raised, Lowered };

enum class Cursor { Normal, Hourglass };

enum class CloseAction { None, Hide, Free };

// The windows were laid out for an 8-point sans serif: an em of 11 pixels.
struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // the em, in pixels
    TColor color = clBlack;
    bool bold = false;
    bool italic = false;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct Point {
    int x = 0, y = 0;
};

}  // namespace ui

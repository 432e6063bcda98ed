#pragma once

#include <string>

namespace pellorin {

inline constexpr const char* captionPrefix = "Pellorin - ";

// What the main window shows that the rest of the program reads back.
struct WindowState {
    std::string caption = std::string(captionPrefix) + "new project";
    bool numbersShown = false;      // "Display Numbers"
    bool nincoButtonsShown = false; // the menu entry then reads "Use Scalextric Track"
    bool aboutFromMenu = false;
};

} // namespace pellorin

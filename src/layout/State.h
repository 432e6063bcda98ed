#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/LayoutState.h"
#include "layout/Paths.h"
#include "layout/PenState.h"
#include "layout/ViewState.h"
#include "layout/WindowState.h"

namespace pellorin {

// All program state. One instance lives for the whole run and is passed by
// reference to whatever reads or changes it.
struct State {
    PieceTable catalogue;
    LayoutState layout;
    PenState pen;
    ViewState view;
    Colors colors;
    Paths paths;
    WindowState window;
};

} // namespace pellorin

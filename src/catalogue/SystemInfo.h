// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellorin {

// A loaded track system, by its place in the catalogue: 1 for the first.
using SystemId = std::int16_t;
inline constexpr SystemId noSystem = 0;

// Piece-button panels are laid out in twips (1/1440 inch), as the window is.
// A frame's buttons stand on a grid: column c at 120 + columnStep c from the
// frame's left edge, row r at 480 + rowStep r from its top (240 + rowStep r
// without column labels), each column named by a label above it. Frames
// stand in two rows of frames, side by side, 105 twips apart; the panel
// holds 4935 x 2415 twips.
struct PanelColumn {
    std::string label; // empty: no label
    int left = -1;     // twips; -1 for the grid's place
    int width = -1;    // of the label; -1 for the button width

    bool operator==(const PanelColumn&) const = default;
};

struct PanelFrame {
    std::string id;    // how the file's buttons name it
    std::string name;  // the window's object name
    std::string title; // the frame's caption
    int row = 0;       // 0 for the upper row of frames, 1 for the lower
    int rows = 1;      // rows of buttons
    int buttonWidth = 735;
    int buttonHeight = 375;
    int columnStep = 720;
    int rowStep = 360;
    int width = -1; // twips; -1 for as wide as its columns
    std::vector<PanelColumn> columns;

    bool operator==(const PanelFrame&) const = default;
};

struct PanelInfo {
    std::string title;  // "Scalextric": the Edit menu's entry and the panel's name
    std::string colour; // "#rrggbb" for the frames' background, empty for the window's
    std::vector<PanelFrame> frames;

    bool operator==(const PanelInfo&) const = default;
};

// A group box of the Loose Track window.
struct StockBoxInfo {
    std::string id;
    std::string name;
    std::string title;

    bool operator==(const StockBoxInfo&) const = default;
};

// What a raised track of the system stands on.
struct SupportInfo {
    int perJoint = 1;       // supports under each raised joint
    std::string partNumber; // as the maker sells them; empty where no source gives one
    std::string description = "track support";

    bool operator==(const SupportInfo&) const = default;
};

// The figures of heights a system's file gives none of: the program's own,
// nominal, for a 1:32 car.
inline constexpr float defaultClearance = 10.0F;     // cm
inline constexpr float defaultGradientLimit = 10.0F; // percent

struct SystemInfo {
    SystemId id = noSystem;
    // What the plan, the settings file and other systems' files call it. A
    // variant keeps the name of the system it is a geometry of and has a
    // name of its own besides.
    std::string name;
    std::string variantName; // the geometry in use: name itself for the system's own
    std::string maker;
    std::string scale; // "1:32"
    int order = 0;     // lower first among systems; then by name
    // A core system is listed in full wherever the program lists pieces
    // (the statistics, the building guide's pictures, the catalogue
    // listing's first rows), and keeps its stock and prices in the settings
    // file's shared sections. Other systems appear where they are used.
    bool core = false;
    float trackWidth = 0.0F;
    // Each lane slot's distance from its nearer edge: the two slots lie
    // symmetrically, as on every track sold.
    float laneInset = 0.0F;
    std::array<double, 2> lanes{}; // from the left edge, as the file gives them
    float chicaneLaneInset = 0.0F; // where the chicane pieces move the lanes to, 0 for none
    // The height between the surfaces of two tracks, one over the other,
    // that a car and its guide need to pass underneath, cm.
    float clearance = defaultClearance;
    // The steepest a piece may climb, percent (rise over run times 100).
    float gradientLimit = defaultGradientLimit;
    SupportInfo supports;
    PanelInfo panel;
    std::vector<StockBoxInfo> stockBoxes;
    std::string file; // where it was read from, for messages

    bool operator==(const SystemInfo&) const = default;
};

} // namespace pellorin

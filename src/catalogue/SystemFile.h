// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/FigureNote.h"
#include "catalogue/PieceShape.h"
#include "catalogue/SystemInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Something wrong in a track-system file. A fatal problem leaves the whole
// file out; the others are warnings about a file that is used all the same.
struct SystemProblem {
    std::string file;
    int line = 0; // 0 when it belongs to no line
    std::string what;
    bool fatal = true;

    // "FILE, line N: what" (or "FILE: what"), one line.
    std::string text() const;
    bool operator==(const SystemProblem&) const = default;
};

// A figure as a file writes it, with where it comes from.
struct FileFigure {
    double value = 0.0;
    FigureNote note;
    int line = 0;
    bool given = false;

    bool operator==(const FileFigure&) const = default;
};

// A text that a curve may give per hand.
struct HandTexts {
    std::string left;  // for a straight, or both hands alike: the text
    std::string right; // the right hand's, when it differs
    bool perHand = false;

    const std::string& of(Hand hand) const { return perHand && hand == Hand::Right ? right : left; }
    bool operator==(const HandTexts&) const = default;
};

struct ButtonPlace {
    bool given = false;
    std::string frame; // a frame id of the system's panel
    int column = 0;
    int row = 0;
    int left = -1; // twips, overrides the column's place

    bool operator==(const ButtonPlace&) const = default;
};

// An ordered caption: where something lists the piece, and the text.
struct OrderedText {
    int order = -1; // -1: not listed
    std::string text;

    bool operator==(const OrderedText&) const = default;
};

// One [[piece]]: a stock group, sold in one or two hands.
struct PieceEntry {
    int line = 0;
    std::string code; // without the hand letter
    std::string partNumber;
    std::vector<Hand> hands; // curves only: Left, Right or both
    FileFigure length;       // straight
    std::string family;      // curve: the family whose radii it has
    FileFigure innerRadius, outerRadius, sweep, drawnSweep;
    FileFigure laneLength; // straight: lanes longer than the piece
    // A crossing: a second path through the middle of this straight, at
    // this angle (degrees) and of this length (the straight's own unless
    // given).
    FileFigure crossingAngle, crossingLength;
    std::string replaces; // the plain piece whose place it takes
    PieceFigure figure = PieceFigure::Plain;
    bool changeOver = false;
    bool laneChanger = false;
    bool leavesLanesNarrowed = false;
    std::string converterTo; // a system's name
    HandTexts shortName;
    HandTexts description;
    ButtonPlace button[2]; // a straight's in [0]; a curve's per hand, left first
    std::string stockBox;  // a box id of the system's loose track
    OrderedText stock, modify, detail, unusedSpecials;

    bool isCurve() const { return !family.empty() || innerRadius.given || !hands.empty(); }
    bool operator==(const PieceEntry&) const = default;
};

struct CurveFamily {
    std::string name;
    FileFigure innerRadius;
    FileFigure outerRadius;

    bool operator==(const CurveFamily&) const = default;
};

// A track-system file as read: what [system], [panel], [[loose_track]],
// [families] and [[piece]] say. A variant (variantOf not empty) gives only
// the figures it changes.
struct SystemDefinition {
    std::string file;
    SystemInfo info; // ids and figures not yet filled in
    std::string variantOf;
    FigureNote defaults; // the status and source of figures that give none
    FileFigure trackWidth;
    FileFigure laneLeft;
    FileFigure laneRight;
    FileFigure chicaneLaneInset;
    FileFigure clearance;     // cm
    FileFigure gradientLimit; // percent
    FileFigure supportsPerJoint;
    bool supportsGiven = false; // a [supports] table: its texts are in info.supports
    std::vector<CurveFamily> families;
    std::vector<PieceEntry> pieces;

    const CurveFamily* family(std::string_view name) const;
    const PieceEntry* piece(std::string_view code) const;
    bool operator==(const SystemDefinition&) const = default;
};

struct SystemFileResult {
    std::optional<SystemDefinition> system; // nothing after a fatal problem
    std::vector<SystemProblem> problems;
};

// Reads one file's text; `file` names it in every problem. Nothing in the
// text can make it run long or take much memory: the caller limits the size.
SystemFileResult readSystemFile(std::string_view text, const std::string& file);

// The largest file, and the most pieces, a system file may hold.
inline constexpr std::size_t systemFileMaxBytes = 1024 * 1024;
inline constexpr std::size_t systemFileMaxPieces = 2000;

// A curve's codes are its code and a hand letter.
std::string handCode(std::string_view code, Hand hand);

// What is wrong with a definition's lanes and width together, or "": each
// slot must lie inside the track, as far from its edge as the other.
std::string lanesProblem(const SystemDefinition& system);

// The index of the panel frame or loose-track box of that id, or -1.
int frameIndex(const PanelInfo& panel, std::string_view id);
int boxIndex(const SystemInfo& info, std::string_view id);

} // namespace pellorin

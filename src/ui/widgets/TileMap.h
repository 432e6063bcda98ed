// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperLayout.h"
#include "documents/PaperPlan.h"
#include "layout/State.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace pellorin::ui {

// The pages of a tiled plan over a small picture of it, as the map page
// shows them: the printed ones framed in red with their labels, the others
// dashed grey. A click on a page prints it or leaves it out.
class TileMap : public QWidget {
    Q_OBJECT
public:
    TileMap(const State& state, PaperLook look, QWidget* parent = nullptr);

    // The tiling and the pages printed, row * columns + column, ascending.
    void setPages(const Tiling& tiling, std::vector<long long> printed);
    const std::optional<Tiling>& tiling() const { return tiling_; }
    const std::vector<long long>& printed() const { return printed_; }

    // Where the page of that row and column lies in the widget.
    QRectF tileRect(int row, int column) const;

    QSize sizeHint() const override;

signals:
    // A click printed a page or left one out.
    void picked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the plan the pages cover is shown in the widget.
    QRectF mapRect() const;

    const State& state_;
    PaperLook look_;
    std::optional<Tiling> tiling_;
    std::vector<long long> printed_;
};

} // namespace pellorin::ui

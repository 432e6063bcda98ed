// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ElevationWindow.h"

#include "documents/ElevationPicture.h"
#include "drawing/vector/PainterSurface.h"

#include <QDialogButtonBox>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace pellorin::ui {
namespace {

// The profile, painted at the size the window gives it.
class ProfileView : public QWidget {
public:
    // Paints the height profiles of a layout in a resizable window. ElevationWindow works the
    // profiles out once, on opening, and keeps them; the view holds only a reference to that
    // vector, so it depends on the window that owns it, and redraws from it at each paint.
    ProfileView(const std::vector<TrackProfile>& profiles, ElevationLook look, QWidget* parent)
        : QWidget(parent), profiles_(profiles), look_(std::move(look)) {
        setObjectName(QStringLiteral("picElevation"));
        setMinimumSize(480, 160 * static_cast<int>(std::max<std::size_t>(1, profiles.size())));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Pixels per millimetre, from 25.4 mm to the inch: 96 dpi gives about 3.78, so an area 378
        // pixels wide is drawn as 100 mm.
        const double unitsPerMm = logicalDpiX() / 25.4;
        const QRectF area = QRectF(rect()).adjusted(8.0, 8.0, -8.0, -8.0);
        PainterSurface surface(painter, area, unitsPerMm, 1.0);
        drawElevation(surface, static_cast<float>(area.width() / unitsPerMm),
                      static_cast<float>(area.height() / unitsPerMm), profiles_, look_);
    }

private:
    const std::vector<TrackProfile>& profiles_;
    ElevationLook look_;
};

} // namespace

ElevationWindow::ElevationWindow(const State& state, QWidget* parent)
    : QDialog(parent), profiles_(elevationProfiles(state.catalogue, state.document)) {
    setObjectName(QStringLiteral("frmElevation"));
    setWindowTitle(QStringLiteral("Elevation"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ProfileView(profiles_, elevationLook(state.session.view), this), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Two profiles ask for a height of 600; three would need 800 and are held to 720.
    resize(760, std::min(720, 200 + 200 * static_cast<int>(profiles_.size())));
}

} // namespace pellorin::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PictureOnPlan.h"
#include "layout/ViewState.h"
#include "ui/dialogs/Dialogs.h"

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace pellorin::ui {

// Every picture kind the loader reads comes first, and is preselected.
inline constexpr const char* backgroundFilter =
    "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|"
    "All files (*.bmp,*.gif,*.jpg)|*.bmp;*.gif;*.jpg|Windows Bitmap (*.bmp)|*.bmp|GIF "
    "(*.gif)|*.gif|JPEG File Interchange Format (*.jpg)|*.jpg";
inline constexpr const char* backgroundTitle = "Select Background Image (334 x 334 pixel)";

// The picture in a file of any format Qt reads (BMP, GIF, JPEG, PNG, ...),
// or the message that says why there is none. Only a regular file is read:
// a FIFO, a device or a folder is refused at once, as track files are.
struct PictureRead {
    std::optional<QImage> picture;
    QString message; // when there is no picture
};
PictureRead readPicture(const QString& path);

// Settings > Background Image > Fit to Plan: the picture's top-left corner on
// the plan and the plan width it shows, asked in the display units. The form
// starts from the current placement, or from the window (the picture as wide
// as the window, at its top-left corner).
ValuesRequest fitToPlanRequest(const std::optional<PictureOnPlan>& current, const ViewState& view);

// The placement in centimetres from the form's texts, or the message that
// refuses them.
struct FitToPlanInput {
    std::optional<PictureOnPlan> placement;
    std::string error;
};
FitToPlanInput readFitToPlan(const std::vector<std::string>& texts, const ViewState& view);

} // namespace pellorin::ui

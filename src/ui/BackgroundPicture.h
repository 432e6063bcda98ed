#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace pellorin::ui {

// Every picture kind the loader reads comes first, and is preselected.
inline constexpr const char* backgroundFilter =
    "Pictures (*.png *.jpg *.jpeg *.bmp *.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif|"
    "All files (*.bmp,*.gif,*.jpg)|*.bmp;*.gif;*.jpg|Windows Bitmap (*.bmp)|*.bmp|GIF "
    "(*.gif)|*.gif|JPEG File Interchange Format (*.jpg)|*.jpg";
inline constexpr const char* backgroundTitle = "Select Background Image (334 x 334 pixel)";

// The picture in a file of any format Qt reads (BMP, GIF, JPEG, PNG, ...);
// nothing when it cannot be read.
std::optional<QImage> readPicture(const QString& path);

QString unreadablePictureMessage(const QString& path);

} // namespace pellorin::ui

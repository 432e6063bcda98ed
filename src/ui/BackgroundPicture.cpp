#include "ui/BackgroundPicture.h"

#include <QImageReader>

namespace pellorin::ui {

std::optional<QImage> readPicture(const QString& path) {
    QImageReader reader(path);
    // The content decides the format, so a misnamed file still loads.
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}

QString unreadablePictureMessage(const QString& path) {
    return QStringLiteral("Cannot read the picture %1.").arg(path);
}

} // namespace pellorin::ui

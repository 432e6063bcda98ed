// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/FileDrop.h"

#include "storage/CircuitFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace pellorin::ui {

// Turns a drag onto a window into a dropped() signal that carries one path. The object is a child
// of the window and filters its events, so it lives as long as the window does. While the drag
// moves, trackFileOf judges its data to set the pointer; at the drop it judges the data again, and
// only a non-empty path is emitted.
FileDrop::FileDrop(QWidget* window) : QObject(window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString FileDrop::trackFileOf(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) {
        return {};
    }
    const QString path = url.toLocalFile();
    return path.endsWith(QLatin1String(".trk"), Qt::CaseInsensitive) ||
                   isCircuitFilePath(path.toStdString())
               ? path
               : QString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!trackFileOf(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        // Accepted or refused, the event ends here; the window's own drag handlers do not see it.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = trackFileOf(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        emit dropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace pellorin::ui

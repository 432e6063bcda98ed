// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace pellorin::ui {

// Lets a window take a circuit dropped on it from a file manager: one
// local file ending in .trk or .pellorin (in any case). Anything else is refused at the
// border, so the pointer shows it will not be taken.
class FileDrop : public QObject {
    Q_OBJECT
public:
    // Watches `window` and accepts drops on it.
    explicit FileDrop(QWidget* window);

    // The track file a drop carries, or an empty string.
    static QString trackFileOf(const QMimeData* data);

signals:
    void dropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pellorin::ui

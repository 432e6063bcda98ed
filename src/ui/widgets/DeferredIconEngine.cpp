// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/DeferredIconEngine.h"

#include <utility>

namespace pellorin::ui {

// Forwards each question about an icon to a real QIcon that is built on the first one. Queries and
// additions alike go through icon(), which runs the maker once and keeps its result; clone() alone
// leaves the icon unmade.
DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

QIcon& DeferredIconEngine::icon() {
    if (make_) {
        // Emptied before the call, the maker cannot run twice, and what it captured is freed once
        // it returns.
        icon_ = std::exchange(make_, nullptr)();
    }
    return icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // The caller has already turned the size into device pixels.
    return icon().pixmap(size, 1.0, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
    // Making comes first, or the made icon would later replace this addition.
    icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                 QIcon::State state) {
    icon().addFile(fileName, size, mode, state);
}

QIconEngine* DeferredIconEngine::clone() const {
    // Copied before the making, each engine makes its own icon; afterwards the maker is empty and
    // the made icon is copied.
    auto* copy = new DeferredIconEngine(make_);
    copy->icon_ = icon_;
    return copy;
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() {
    return icon().name();
}

bool DeferredIconEngine::isNull() {
    return icon().isNull();
}

} // namespace pellorin::ui

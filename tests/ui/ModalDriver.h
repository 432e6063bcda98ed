// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pellorin::test {

// Runs act once on the first modal window of type T to open. A modal window
// still open long after that is closed, so that a fault fails the test
// instead of hanging it.
template <typename T> class WhenModal {
public:
    explicit WhenModal(std::function<void(T&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    bool ran() const { return ran_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!ran_) {
            if (auto* window = qobject_cast<T*>(modal)) {
                ran_ = true;
                act_(*window);
                return;
            }
        }
        if (modal && ++idlePolls_ > 500) {
            modal->close();
        }
    }

    std::function<void(T&)> act_;
    bool ran_ = false;
    int idlePolls_ = 0;
    QTimer timer_;
};

} // namespace pellorin::test

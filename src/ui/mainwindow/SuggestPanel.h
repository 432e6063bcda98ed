#pragma once

#include "design/DesignSearch.h"

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;

namespace pellorin {
class Project;
} // namespace pellorin

namespace pellorin::ui {

class Dialogs;

// Circuit > Suggest Circuits...: closed circuits built from a box of pieces
// (the loose track at first), in the room outline or a rectangle. The search
// runs on a thread of its own; designs come in as they are found, best first,
// and Use lays the chosen one on the active track as one undo step.
class SuggestPanel : public QDialog {
    Q_OBJECT
public:
    SuggestPanel(Project& project, Dialogs& dialogs, QWidget* parent);
    ~SuggestPanel() override;

    bool searching() const { return thread_ != nullptr; }
    const std::vector<Design>& designs() const { return designs_; }

    void search();
    void cancel();
    // Lays the chosen design on the active track, asking first when the
    // track holds pieces; false when nothing was laid.
    bool use();

signals:
    // The search has ended, run out or been cancelled.
    void searchEnded();

private:
    void fillPieces();
    DesignRequest request() const;
    void found(const Design& design);
    void ended(const DesignResult& result);

    Project& project_;
    Dialogs& dialogs_;
    SystemId system_ = noSystem;
    std::vector<std::pair<int, QSpinBox*>> counts_; // stock group head, its count
    QLabel* space_;
    QCheckBox* useRoom_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* depth_;
    QCheckBox* changeOvers_;
    QSpinBox* maxPieces_;
    QSpinBox* timeLimit_;
    QProgressBar* progress_;
    QLabel* summary_;
    QListWidget* list_;
    QPushButton* search_;
    QPushButton* cancel_;
    QPushButton* use_;
    std::vector<Design> designs_; // as listed, best first
    std::size_t foundSoFar_ = 0;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    std::shared_ptr<DesignResult> result_;
};

} // namespace pellorin::ui

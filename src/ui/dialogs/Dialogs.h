// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellorin::ui {

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

enum class FileDialogKind { Open, Save };

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    // Description/pattern pairs separated by "|": "Track files (*.trk)|*.trk".
    std::string filter;
    std::string folder;
    std::string name; // proposed file name, may be empty
    std::string title;
};

// A small form of labelled text fields, filled with `values` at first.
struct ValuesRequest {
    std::string title;
    std::vector<std::string> labels;
    std::vector<std::string> values;
};

// Every message box and file dialog of the program goes through this, so
// that tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(const std::string& title, const std::string& text, MessageIcon icon,
                           MessageButtons buttons) = 0;

    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFile(const FileRequest& request) = 0;

    // The texts of the fields, one per label, or nothing when cancelled.
    virtual std::optional<std::vector<std::string>> askValues(const ValuesRequest& request) {
        (void)request;
        return std::nullopt;
    }
};

inline constexpr const char* programName = "Pellorin";

} // namespace pellorin::ui

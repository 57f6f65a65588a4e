// File dialogs and the message box.
#pragma once

#include <string>
#include <vector>

namespace ui {

class Form;

class FileDialog {
public:
    enum class Kind { Open, Save };
    explicit FileDialog(Kind kind, Form* owner = nullptr);
    Kind kind() const { return kind_; }

    std::string title;
    // "Name|*.ext" pairs separated by '|', as "Saved games|*.vhx|All files|*.*".
    std::string filter;
    std::string initial_dir;
    // Added to a chosen name that has no extension, without the dot ("vhx").
    std::string default_ext;
    bool file_must_exist = false;
    // The full path chosen; may be preset.
    std::string file_name;

    // Shows the dialog; true with file_name set when a file was chosen. Never
    // changes the current folder.
    bool execute();
    // The filter's lines as the dialog lists them: each name with its
    // patterns in brackets, which a name that already shows them keeps once.
    std::vector<std::string> filter_lines() const;

private:
    Kind kind_;
    Form* owner_;
};

class OpenDialog : public FileDialog {
public:
    explicit OpenDialog(Form* owner = nullptr) : FileDialog(Kind::Open, owner) { file_must_exist = true; }
};

class SaveDialog : public FileDialog {
public:
    explicit SaveDialog(Form* owner = nullptr) : FileDialog(Kind::Save, owner) {}
};

// A modal message with an OK button.
void message_box(const std::string& text, const std::string& caption = "Varnholt");

}  // namespace ui

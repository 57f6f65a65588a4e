// File dialogs and the message box, both modal runs through the test seam.
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

#include <cstdio>
#include <filesystem>

#include "ui/dialogs.h"
#include "ui/forms_internal.h"

namespace ui {

namespace {

// "Name|*.ext|Other|*.a;*.b" -> "Name (*.ext)", "Other (*.a *.b)".
QStringList name_filters(const std::string& filter) {
    QStringList parts = qs(filter).split('|');
    QStringList out;
    // Pieces are read in pairs, so an unpaired last piece is dropped; an empty filter splits into
    // one empty piece and gives no lines.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        const QString name = parts[i].trimmed(), shown = "(" + patterns.simplified() + ")";
        // "Maps (*.map)|*.map" stays "Maps (*.map)", while "Maps|*.map" gains the brackets.
        out << (name.endsWith(shown) ? name : name + " " + shown);
    }
    return out;
}

bool has_extension(const std::string& path) {
    return std::filesystem::path(path).has_extension();
}

// The dialog opens wide enough for its columns: the size, type and date of a
// file are shown whole, the name takes the room left.
void fit_columns(QFileDialog& d) {
    if (auto* tree = d.findChild<QTreeView*>("treeView")) {
        QHeaderView* h = tree->header();
        h->setStretchLastSection(false);
        // This call sets the mode of every column, so the stretch of column 0 has to come after
        // it.
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    QSize size = d.sizeHint().expandedTo(QSize(820, 480));
    // The screen limit is applied last and so wins over the minimum: with 800x600 available, a
    // width of 820 becomes 800.
    if (const QScreen* screen = d.screen()) size = size.boundedTo(screen->availableSize());
    d.resize(size);
}

}  // namespace

// The owner is borrowed and may be null; a given one must still be alive when execute() makes it
// the parent of the dialog.
FileDialog::FileDialog(Kind kind, Form* owner) : kind_(kind), owner_(owner) {}

bool FileDialog::execute() {
    test::ModalRun run;
    run.kind = test::ModalKind::FileDialog;
    run.dialog = this;
    run.caption = title;
    if (detail::answer_modal(run)) {
        // An answer with no file counts as a cancel and leaves file_name as it was.
        if (!run.file || run.file->empty()) return false;
        std::filesystem::path p(*run.file);
        if (p.is_relative() && !initial_dir.empty()) p = std::filesystem::path(initial_dir) / p;
        std::string name = std::filesystem::absolute(p).lexically_normal().string();
        // The extension is added before the existence check: with "vhx", the answer "game" is
        // looked up as "game.vhx". A name such as "v1.2" already counts as having one.
        if (!default_ext.empty() && !has_extension(name)) name += "." + default_ext;
        if (kind_ == Kind::Open && file_must_exist && !std::filesystem::exists(name)) {
            detail::fail("the open dialog \"" + title + "\" was answered with a missing file: " + name);
            return false;
        }
        file_name = name;
        return true;
    }
    if (detail::state().terminating) return false;

    QWidget* parent = owner_ ? owner_->impl()->widget() : nullptr;
    QFileDialog d(parent, qs(title), qs(initial_dir));
    // fit_columns() looks for the tree view inside Qt's own dialog, which a native dialog does not
    // have.
    d.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters = name_filters(filter);
    if (!filters.isEmpty()) d.setNameFilters(filters);
    if (!default_ext.empty()) d.setDefaultSuffix(qs(default_ext));
    if (kind_ == Kind::Open) {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(file_must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
    }
    if (!file_name.empty()) d.selectFile(qs(file_name));
    fit_columns(d);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    file_name = ss(QFileInfo(d.selectedFiles().first()).absoluteFilePath());
    return true;
}

std::vector<std::string> FileDialog::filter_lines() const {
    std::vector<std::string> out;
    for (const QString& line : name_filters(filter)) out.push_back(ss(line));
    return out;
}

void message_box(const std::string& text, const std::string& caption) {
    test::ModalRun run;
    run.kind = test::ModalKind::MessageBox;
    run.text = text;
    run.caption = caption;
    if (detail::answer_modal(run)) return;
    // QMessageBox needs a running QApplication, so a message that comes before it goes to stderr.
    if (!application_ready()) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    if (detail::state().terminating) return;
    QMessageBox box(QMessageBox::NoIcon, qs(caption), qs(text), QMessageBox::Ok);
    // Without this Qt guesses the format, and text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui

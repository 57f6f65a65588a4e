// Shared helpers of the model tests: game files written to a temporary folder,
// the message window answered and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/nations.h"
#include "play/Popup.h"
#include "ui/testing.h"

namespace model_test {

// A file of the given text in a folder of its own, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& text, const std::string& name = "game.sce") {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("varnholt_model_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / name).string();
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }
    std::string missing() const { return (dir_ / "missing.sce").string(); }

private:
    std::filesystem::path dir_;
    std::string path_;
};

// Every modal run of the message window is closed at once; the lines it held
// are what the tests look at.
class MessageWindow {
public:
    MessageWindow() {
        popup().clear_lines();
        ui::test::clear_modal_log();
        ui::test::set_modal_handler([](ui::test::ModalRun& run) { run.result = ui::ModalResult::Ok; });
    }
    ~MessageWindow() {
        ui::test::clear_modal_handler();
        popup().clear_lines();
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < popup().line_count(); ++i) out.push_back(popup().line(i));
        return out;
    }
    int shown() const {
        int n = 0;
        for (const auto& run : ui::test::modal_log())
            if (run.form_name == "PopupForm") ++n;
        return n;
    }
};

// Puts a nation record of the given id, alliance code and attitude at the
// head of the nation list; its name is "N" and the id.
inline nation& add_nation(int id, int alliance, int attitude = 0) {
    nation* n = new nation;
    n->id = static_cast<unsigned char>(id);
    n->alliance = static_cast<unsigned char>(alliance);
    n->attitude = attitude;
    n->name = "N" + std::to_string(id);
    nations.push(n);
    return *n;
}

// The lines of a text, without their CR LF ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

}  // namespace model_test

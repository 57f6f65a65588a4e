// varnholt-art: draws every picture the game reads.
//
//   varnholt-art --bmp DIR [--tech DIR] [--scenario FILE] [--contact-sheet FILE.png]
//
// The pictures go into the bmp folder, the technology pages into the tech
// folder; the scenario (optional) gives the technology pages, the terrain
// names and the map of the navy and politics windows.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/pictures.h"
#include "art/scenario.h"

namespace art {

// Converting here keeps the promise of opaque 32-bit pixels whatever format a drawing routine
// used; count and lime are only recorded beside the picture.
void Output::add(const std::string& folder, const std::string& file, const QImage& image, int count, bool lime) {
    pictures.push_back({folder, file, image.convertToFormat(QImage::Format_RGB32), count, lime});
}

}  // namespace art

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: varnholt-art --bmp DIR [--tech DIR] [--scenario FILE] [--contact-sheet FILE.png]\n");
    return 2;
}

// Opened without text mode, so the CR LF ends already in the text are written as they stand. A
// write that takes fewer bytes than given counts as a failure.
bool write_text(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string bmp_dir, tech_dir, scenario_path, sheet_path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the word after the option and moves i past it, so that the loop does not read it
        // as an option too. The word itself is not examined: `--bmp --tech` makes "--tech" the
        // folder. An option that comes last has no value and leads to the usage text.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--bmp") ok = value(bmp_dir);
        else if (a == "--tech") ok = value(tech_dir);
        else if (a == "--scenario") ok = value(scenario_path);
        else if (a == "--contact-sheet") ok = value(sheet_path);
        else ok = false;
        if (!ok) return usage();
    }
    // One of the two outputs is enough; --tech alone is refused.
    if (bmp_dir.empty() && sheet_path.empty()) return usage();

    // Text in the pictures needs the font machinery, which needs an
    // application object; no window is ever shown.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps references to both, so they must outlive app. Only the program name is
    // passed, which keeps our own options away from Qt.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QGuiApplication app(qt_argc, qt_argv);

    art::Scenario scenario;
    if (!scenario_path.empty()) {
        scenario = art::read_scenario(scenario_path);
        if (!scenario.found)
            std::fprintf(stderr, "varnholt-art: cannot read %s; drawing without it\n", scenario_path.c_str());
    }

    // Everything is drawn into memory before a folder or file is touched, so a contact sheet can
    // be made without a --bmp folder.
    art::Output out;
    art::draw_map_layers(out, scenario);
    art::draw_units(out);
    art::draw_ships(out);
    art::draw_dialogs(out);
    art::draw_window_pictures(out, scenario);
    art::draw_tech_pages(out, scenario);

    int failures = 0;
    // An empty result means that the folder was not asked for; the loops below then skip its
    // pictures and texts.
    auto folder_of = [&](const std::string& folder) { return folder == "tech" ? tech_dir : bmp_dir; };
    for (const std::string& folder : {std::string("bmp"), std::string("tech")}) {
        const std::string dir = folder_of(folder);
        if (!dir.empty() && !QDir().mkpath(QString::fromStdString(dir))) {
            std::fprintf(stderr, "varnholt-art: cannot create %s\n", dir.c_str());
            return 1;
        }
    }
    for (const art::Picture& p : out.pictures) {
        const std::string dir = folder_of(p.folder);
        if (dir.empty()) continue;
        const std::string path = dir + "/" + p.file;
        // A failed file is counted and the rest are still written; the count turns into exit
        // status 1 at the end.
        if (!p.image.save(QString::fromStdString(path), "BMP")) {
            std::fprintf(stderr, "varnholt-art: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    for (const art::TextFile& t : out.texts) {
        const std::string dir = folder_of(t.folder);
        if (dir.empty()) continue;
        const std::string path = dir + "/" + t.file;
        if (!write_text(path, t.text)) {
            std::fprintf(stderr, "varnholt-art: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    if (!sheet_path.empty()) {
        const QImage sheet = art::contact_sheet(out, scenario);
        if (!sheet.save(QString::fromStdString(sheet_path), "PNG")) {
            std::fprintf(stderr, "varnholt-art: cannot write %s\n", sheet_path.c_str());
            ++failures;
        }
    }
    for (const std::string& note : out.notes) std::printf("varnholt-art: %s\n", note.c_str());
    // The totals count what was drawn, including pictures of a folder that was not asked for.
    std::printf("varnholt-art: %zu pictures, %zu texts\n", out.pictures.size(), out.texts.size());
    return failures ? 1 : 0;
}

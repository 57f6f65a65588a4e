// Technology pages: for every development of the scenario a picture and a
// text, named "Tech" + the first letter of the owner nation's name (nation 0,
// 1 or 2) + the id; "blank.bmp" for an area without developments. The pictures
// are drawn as blueprints: one drawing per research area.
#include <QFont>
#include <QFontMetrics>

#include <cctype>
#include <cmath>

#include "art/nations.h"
#include "art/paint.h"
#include "art/pictures.h"

namespace art {

namespace {

// The drawings use literal coordinates for this size. The caption later covers the lowest 26 rows,
// so anything drawn below y = 124 disappears under it.
constexpr int kW = 240, kH = 150;
// kWash is the ink colour with an alpha of 60. Shapes filled with it let the grid show through,
// and overlapping shapes grow brighter where they meet.
const QColor kPaper(0x1E4A7A), kGrid(0x2D5C8E), kInk(0xEAF2FA), kWash(234, 242, 250, 60);

// The range check comes before the table access, so an area from the scenario that is negative or
// above 9 gives UNKNOWN and does not read outside the table.
const char* area_name(int area) {
    static const char* names[] = {"NO_WEAPON",   "MRLS",    "ANTI-TANK WEAPONS", "AA - RADAR",       "AWS - SONAR",
                                  "ROCKETS",     "JETS",    "ANTI-TANK GUNS",    "TANK DEVELOPMENT", "SKILLS"};
    return area >= 0 && area <= 9 ? names[area] : "UNKNOWN";
}

// These names are fixed and go into the page text only. The letter in the file name comes from the
// scenario's own nation name, so the two can differ in a scenario that renames its nations.
const char* owner_name(int owner) {
    switch (owner) {
        case 0: return "Russia";
        case 1: return "the Axis";
        case 2: return "the Allies";
        default: return "nobody";
    }
}

// Neighbouring string literals are joined without a separator, so the blank at the end of each
// first half is needed between the words. Area 0 has no case and shares the general sentence with
// unknown areas.
const char* area_text(int area) {
    switch (area) {
        case 1:
            return "Rocket launchers fire a whole salvo in seconds. Massed batteries can break a defence "
                   "before the infantry goes in.";
        case 2:
            return "Light anti-tank weapons let every infantry section fight armour at close range, which "
                   "blunts tank attacks on prepared positions.";
        case 3:
            return "Radar warns of raids long before the bombers arrive and directs guns and fighters "
                   "onto them, so fewer bombs reach their target.";
        case 4:
            return "Sonar and better escorts find submarines under water. Convoys lose fewer ships and "
                   "raiders are found sooner.";
        case 5:
            return "Long-range rockets carry explosives far behind the front, beyond the reach of "
                   "fighters and guns.";
        case 6:
            return "Jet engines give fighters a speed no propeller aircraft can match, for interception "
                   "and for escorts alike.";
        case 7:
            return "Heavier, longer guns on low carriages pierce thicker armour at longer range and hold "
                   "a front against tanks.";
        case 8:
            return "Thicker armour, bigger guns and better engines. Each generation of tanks outfights "
                   "the one before and allows units to be upgraded.";
        case 9:
            return "A way of fighting learned on the battlefield. It is used from its date on and may be "
                   "lost again later.";
        default:
            return "A development of the war industry.";
    }
}

// Fills the whole image, so it must be the first step on a fresh page. The brighter lines at each
// 50 px lie on top of thin ones from the 10 px pass and would be overpainted if the two passes
// changed places.
void grid(QImage& img) {
    img.fill(kPaper);
    Pen p(&img, false);
    p.setPen(kGrid);
    for (int x = 0; x < kW; x += 10) p.drawLine(x, 0, x, kH);
    for (int y = 0; y < kH; y += 10) p.drawLine(0, y, kW, y);
    p.setPen(shade(kGrid, 1.15));
    for (int x = 0; x < kW; x += 50) p.drawLine(x, 0, x, kH);
    for (int y = 0; y < kH; y += 50) p.drawLine(0, y, kW, y);
}

// Puts the painter back to the blueprint look, pen and brush together. Drawings call it first, and
// again after a helper or a dashed pen when solid shapes are to follow.
void ink(Pen& p, double w = 1.6) {
    p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWash);
}

void wheel(Pen& p, QPointF c, double r) {
    ink(p);
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.35, r * 0.35);
}

void truck(Pen& p, double x, double ground) {
    ink(p);
    p.drawRect(QRectF(x, ground - 22, 70, 12));
    QPainterPath cab;
    cab.moveTo(x + 70, ground - 10); cab.lineTo(x + 70, ground - 28); cab.lineTo(x + 86, ground - 28);
    cab.lineTo(x + 94, ground - 18); cab.lineTo(x + 94, ground - 10); cab.closeSubpath();
    p.drawPath(cab);
    // Each wheel has radius 6 and its centre 6 px above the ground line, so it just touches the
    // ground. With x = 36 the three stand at 48, 66 and 118, two under the bed and one under the
    // cab.
    for (double wx : {x + 12.0, x + 30.0, x + 82.0}) wheel(p, QPointF(wx, ground - 6), 6);
}

// x is the left end of the hull and ground the lower edge of the tracks; all offsets are
// multiplied by the scale, so the tank grows up and to the right from that corner. A heavy tank
// has six wheels 11 units apart, a light one five at 13, which puts the last at 69 or 66 units,
// inside the hull's 82.
void tank_side(Pen& p, double x, double ground, double scale, bool heavy) {
    ink(p);
    const double s = scale;
    QPainterPath hull;
    hull.moveTo(x, ground - 10 * s); hull.lineTo(x + 6 * s, ground); hull.lineTo(x + 74 * s, ground);
    hull.lineTo(x + 82 * s, ground - 10 * s); hull.lineTo(x + 76 * s, ground - 20 * s);
    hull.lineTo(x + 4 * s, ground - 20 * s); hull.closeSubpath();
    p.drawPath(hull);
    for (int i = 0; i < (heavy ? 6 : 5); ++i)
        p.drawEllipse(QPointF(x + (14 + i * (heavy ? 11 : 13)) * s, ground - 6 * s), 5 * s, 5 * s);
    QPainterPath turret;
    turret.moveTo(x + 22 * s, ground - 20 * s); turret.lineTo(x + 26 * s, ground - 34 * s);
    turret.lineTo(x + 54 * s, ground - 34 * s); turret.lineTo(x + 60 * s, ground - 20 * s); turret.closeSubpath();
    p.drawPath(turret);
    p.drawRect(QRectF(x + 58 * s, ground - 30 * s, (heavy ? 46 : 34) * s, 4 * s));
}

// Each case sets its own ink, so the cases do not depend on one another. Area 0 and unknown areas
// draw nothing, which leaves a page with the grid, the owner's mark and the caption.
void drawing(QImage& img, int area, int owner) {
    Pen p(&img);
    const double ground = 108;
    switch (area) {
        case 1: {  // a rocket-launcher lorry firing
            truck(p, 36, ground);
            ink(p);
            p.save();
            p.translate(60, ground - 22);
            // The origin was moved to the top of the lorry's bed, so the four tubes turn about
            // their rear end and point up to the right. The save and restore around them bring
            // back page coordinates for the trails, which start just beyond the muzzles.
            p.rotate(-32);
            for (int i = 0; i < 4; ++i) p.drawRect(QRectF(0, -4 - i * 5, 56, 4));
            p.restore();
            p.setPen(QPen(kInk, 1.2, Qt::DashLine));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(118 + i * 10, 48 - i * 6), QPointF(190 + i * 12, 16 - i * 4));
            break;
        }
        case 2: {  // a shoulder-fired anti-tank tube and its target
            ink(p);
            p.drawRect(QRectF(30, 66, 70, 7));
            QPainterPath head;
            head.moveTo(100, 62); head.quadTo(124, 62, 128, 69.5); head.quadTo(124, 77, 100, 77); head.closeSubpath();
            p.drawPath(head);
            p.drawLine(QPointF(56, 73), QPointF(52, 86));
            p.drawLine(QPointF(72, 73), QPointF(70, 82));
            tank_side(p, 150, ground, 0.9, false);
            p.setPen(QPen(kInk, 1.2, Qt::DashLine));
            p.drawLine(QPointF(132, 69), QPointF(156, 86));
            break;
        }
        case 3: {  // a radar aerial and its sweep
            ink(p);
            p.drawLine(QPointF(70, ground), QPointF(70, 46));
            p.drawLine(QPointF(50, ground), QPointF(70, 70));
            p.drawLine(QPointF(90, ground), QPointF(70, 70));
            p.drawRect(QRectF(40, 26, 60, 20));
            for (int i = 1; i < 4; ++i) p.drawLine(QPointF(40 + i * 15, 26), QPointF(40 + i * 15, 46));
            p.drawLine(QPointF(40, 36), QPointF(100, 36));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree from three o'clock, anticlockwise.
            // Starting at -40 degrees and spanning 80 therefore opens the arc to the right,
            // towards the aircraft.
            for (int i = 0; i < 3; ++i) p.drawArc(QRectF(96 + i * 4, 10 - i * 6, 40 + i * 22, 52 + i * 12), -40 * 16, 80 * 16);
            // an aircraft picked up far away
            p.setBrush(kWash);
            p.drawLine(QPointF(196, 40), QPointF(222, 40));
            p.drawLine(QPointF(210, 34), QPointF(206, 46));
            break;
        }
        case 4: {  // sonar: a ship pinging a submarine
            ink(p);
            p.drawLine(QPointF(0, 60), QPointF(kW, 60));
            QPainterPath ship;
            ship.moveTo(30, 50); ship.lineTo(120, 50); ship.lineTo(110, 62); ship.lineTo(38, 62); ship.closeSubpath();
            p.drawPath(ship);
            p.drawRect(QRectF(60, 38, 24, 12));
            p.drawLine(QPointF(90, 38), QPointF(92, 24));
            QPainterPath sub;
            sub.addRoundedRect(QRectF(130, 110, 80, 10), 5, 5);
            p.drawPath(sub);
            p.drawRect(QRectF(160, 102, 14, 8));
            p.setBrush(Qt::NoBrush);
            // All four rectangles are centred on (74, 62) at the ship's keel, with radii of 16,
            // 32, 48 and 64. The span from -80 to -20 degrees lies below the horizontal and points
            // down to the right, where the submarine is.
            for (int i = 1; i <= 4; ++i) p.drawArc(QRectF(74 - i * 16, 62 - i * 16, i * 32, i * 32), -80 * 16, 60 * 16);
            break;
        }
        case 5: {  // a long-range rocket on its stand
            ink(p);
            QPainterPath rocket;
            rocket.moveTo(120, 14); rocket.quadTo(132, 30, 132, 50); rocket.lineTo(132, 96); rocket.lineTo(108, 96);
            rocket.lineTo(108, 50); rocket.quadTo(108, 30, 120, 14);
            p.drawPath(rocket);
            QPainterPath fins;
            // The two fins are open figures in one path. Qt closes them for the fill but does not
            // stroke the missing side, so no extra line appears along the rocket's body.
            fins.moveTo(108, 80); fins.lineTo(94, 104); fins.lineTo(108, 100); fins.moveTo(132, 80);
            fins.lineTo(146, 104); fins.lineTo(132, 100);
            p.drawPath(fins);
            p.drawLine(QPointF(80, ground), QPointF(160, ground));
            p.drawLine(QPointF(96, 104), QPointF(90, ground));
            p.drawLine(QPointF(144, 104), QPointF(150, ground));
            p.drawLine(QPointF(108, 60), QPointF(132, 60));
            break;
        }
        case 6: {  // a jet fighter from above with speed lines
            ink(p);
            QPainterPath jet;
            // The wings and tailplane are mirrored about y = 75: the wing tips at 28 and 122 are
            // both 47 away. The engine pods below keep to the same axis, so a change on one side
            // needs its twin on the other.
            jet.moveTo(200, 75); jet.lineTo(150, 69); jet.lineTo(116, 28); jet.lineTo(104, 28); jet.lineTo(118, 68);
            jet.lineTo(64, 68); jet.lineTo(52, 52); jet.lineTo(44, 52); jet.lineTo(50, 72); jet.lineTo(44, 98);
            jet.lineTo(52, 98); jet.lineTo(64, 82); jet.lineTo(118, 82); jet.lineTo(104, 122); jet.lineTo(116, 122);
            jet.lineTo(150, 81); jet.closeSubpath();
            p.drawPath(jet);
            p.drawRoundedRect(QRectF(112, 40, 22, 8), 3, 3);
            p.drawRoundedRect(QRectF(112, 102, 22, 8), 3, 3);
            p.setPen(QPen(kInk, 1.0, Qt::DashLine));
            for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10, 50 + i * 16), QPointF(36, 50 + i * 16));
            break;
        }
        case 7: {  // a towed anti-tank gun
            ink(p);
            p.drawLine(QPointF(70, 78), QPointF(196, 62));
            p.drawLine(QPointF(70, 82), QPointF(196, 66));
            p.drawRect(QRectF(192, 60, 10, 8));
            QPainterPath shield;
            shield.moveTo(86, 60); shield.lineTo(108, 56); shield.lineTo(112, 92); shield.lineTo(90, 96); shield.closeSubpath();
            p.drawPath(shield);
            wheel(p, QPointF(100, 98), 12);
            p.drawLine(QPointF(92, 90), QPointF(30, ground));
            p.drawLine(QPointF(100, 92), QPointF(44, ground));
            break;
        }
        case 8:  // a heavy tank
            // At scale 1.5 the gun ends at x = 40 + 104 * 1.5 = 196, still inside the page. A
            // larger scale needs a smaller x.
            tank_side(p, 40, ground + 4, 1.5, true);
            break;
        case 9: {  // tactics: arrows on a map
            ink(p);
            for (int i = 0; i < 3; ++i) p.drawRect(QRectF(40 + i * 24, 90 - i * 26, 18, 12));
            p.setBrush(Qt::NoBrush);
            QPainterPath arrow;
            arrow.moveTo(60, 110); arrow.cubicTo(90, 60, 140, 60, 180, 40);
            p.drawPath(arrow);
            QPainterPath head;
            head.moveTo(186, 37); head.lineTo(172, 36); head.lineTo(178, 48); head.closeSubpath();
            p.setBrush(kInk);
            p.drawPath(head);
            p.setPen(QPen(kInk, 1.2, Qt::DashLine));
            p.drawLine(QPointF(140, 20), QPointF(150, 120));
            break;
        }
        default:
            break;
    }
    // The owner's colour in the corner mark.
    if (owner >= 0 && owner <= 2) {
        // Comes after the switch, so the mark lies over any drawing. The owner is checked before
        // nation_style is asked for a colour, and that colour is independent of the one the
        // scenario gives its nation.
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(nation_style(owner).colour);
        p.drawRect(QRectF(kW - 22.5, 6.5, 14, 9));
    }
}

// Has to run after the drawing, because the bar at the bottom is meant to cover whatever reaches
// that far.
void caption(QImage& img, const std::string& top, const std::string& bottom) {
    Pen p(&img);
    QFont small("DejaVu Sans");
    // The sizes are in pixels and not in points, so the text keeps its height whatever resolution
    // the image reports.
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);
    p.setPen(kInk);
    // The text box ends at x = 208 and the owner's mark begins at 217.5, so a long area name
    // cannot run into it.
    p.drawText(QRect(8, 4, kW - 40, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(top));
    p.fillRect(QRect(0, kH - 26, kW, 26), QColor(0x10304F));
    p.setPen(QPen(kInk, 1));
    p.drawLine(0, kH - 26, kW, kH - 26);
    QFont big("DejaVu Sans");
    big.setPixelSize(15);
    big.setBold(true);
    p.setFont(big);
    // Shortened to kW - 16 = 224 px, the width of the box it is drawn in. The measurement uses the
    // same font as the drawing; changing only one of them would let long names be cut without the
    // dots.
    const QString text = QFontMetrics(big).elidedText(QString::fromStdString(bottom), Qt::ElideRight, kW - 16);
    p.drawText(QRect(8, kH - 25, kW - 16, 24), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The new image has undefined contents until grid fills it, so the order grid, drawing, caption is
// required. A development without a name is captioned by its id, such as "Development 17".
QImage page(const Development& d) {
    QImage img(kW, kH, QImage::Format_RGB32);
    grid(img);
    drawing(img, d.area, d.owner);
    caption(img, area_name(d.area), d.name.empty() ? "Development " + std::to_string(d.id) : d.name);
    return img;
}

QImage blank_page() {
    QImage img(kW, kH, QImage::Format_RGB32);
    grid(img);
    {
        // The block ends this painter before caption opens its own on the same image.
        Pen p(&img);
        p.setPen(QPen(shade(kGrid, 1.5), 2.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(60, 30, 120, 70), 6, 6);
    }
    caption(img, "NO DEVELOPMENT", "Not Applicable");
    return img;
}

// Searches from the front, so the first entry wins if an id occurs twice. A prerequisite that is
// not in the list still gets a readable text, such as "development 17".
std::string name_of(const Scenario& s, int id) {
    for (const Development& d : s.techs)
        if (d.id == id) return d.name;
    return "development " + std::to_string(id);
}

std::string page_text(const Scenario& s, const Development& d) {
    std::string t;
    // Each line ends with a carriage return and a line feed, the last one too. The lambda appends
    // to t by reference, so the order of the calls is the order of the text.
    auto line = [&t](const std::string& l) { t += l + "\r\n"; };
    line(d.name);
    line("");
    line(std::string("Research area: ") + area_name(d.area) + ".");
    line(std::string("Developed by ") + owner_name(d.owner) + ".");
    // Zero stands for no prerequisite, so a development can have none, one or two of these lines.
    for (int pre : {d.prereq1, d.prereq2})
        if (pre) line("Requires " + name_of(s, pre) + ".");
    line("");
    line(area_text(d.area));
    return t;
}

}  // namespace

// The blank page is added before anything can return, so it exists for each scenario. After that a
// picture and a text are added together under one base name, which keeps them in pairs; whatever
// is left out, apart from developments with other owners, is reported in the notes.
void draw_tech_pages(Output& out, const Scenario& scenario) {
    out.add("tech", "blank.bmp", blank_page(), 1, false);
    if (!scenario.has_techs) {
        out.notes.push_back("the scenario has no TECHS section: only tech/blank.bmp was drawn");
        return;
    }
    static const char* fallback[3] = {"Russia", "Germany", "Britain"};
    int pages = 0;
    for (const Development& d : scenario.techs) {
        // Besides choosing the three owners that have pages, this check keeps the index into the
        // fallback table below within its three entries.
        if (d.owner < 0 || d.owner > 2) continue;
        const Nation* n = scenario.nation(d.owner);
        // The fallback covers both a nation that is not in the scenario and one with an empty
        // name, so there is a first character to read. With neither, development 12 of owner 1
        // becomes TechG12.bmp and TechG12.txt.
        const std::string name = n && !n->name.empty() ? n->name : fallback[d.owner];
        // std::isalnum is undefined for negative values, and char may be signed, hence the
        // unsigned type. The later limit of 127 also refuses accented letters that some locales
        // count as letters.
        const unsigned char letter = static_cast<unsigned char>(name[0]);
        // The letter becomes part of a file name: only a plain letter or digit.
        if (!std::isalnum(letter) || letter > 127) {
            out.notes.push_back("skipped the page of development " + std::to_string(d.id) +
                                ": its owner's name does not start with a letter");
            continue;
        }
        const std::string base = "Tech" + std::string(1, char(letter)) + std::to_string(d.id);
        out.add("tech", base + ".bmp", page(d), 1, false);
        out.texts.push_back({"tech", base + ".txt", page_text(scenario, d)});
        ++pages;
    }
    // Counts only the developments that got a page, not the blank one, so a TECHS section whose
    // entries were all skipped reports 0.
    out.notes.push_back(std::to_string(pages) + " technology pages drawn");
}

}  // namespace art

// The part of the politics state that production reads: Russia's war
// preparation with its planned entry date, and the Russian collapse points.
// One instance: `politics`. The politics rules set these values and keep
// them in their game-file sections; until a game's sections are read they
// keep their start values (not preparing, entry Nov/Dec 1945, no points).
#pragma once

class politic_state {
public:
    bool is_russia_preparing() const { return russia_preparing_; }
    void set_russia_preparing(bool flag) { russia_preparing_ = flag; }
    // Date index 0..5 and year index 0..7 of Russia's planned war entry.
    int russian_entry_date() const { return russian_entry_date_; }
    int russian_entry_year() const { return russian_entry_year_; }
    void set_russian_entry(int date, int year) {
        russian_entry_date_ = date;
        russian_entry_year_ = year;
    }
    int russian_collapse_value() const { return russian_collapse_value_; }
    void add_collapse_points(int n) { russian_collapse_value_ += n; }
    void reset_collapse_points() { russian_collapse_value_ = 0; }

private:
    bool russia_preparing_ = false;
    int russian_entry_date_ = 5;
    int russian_entry_year_ = 6;
    int russian_collapse_value_ = 0;
};

extern politic_state politics;

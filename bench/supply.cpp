// A full supply recomputation on the scenario's 51 x 46 map: a base on every
// city hex, about four hundred land units of the nations at war and a few
// ships. Measured: the supply partitions, the supply of every unit, and the
// two together as the start of an impulse runs them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/program_folder.h"
#include "model/bases.h"
#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/supply.h"
#include "model/unit_list.h"
#include "model/game_options.h"

namespace {

// Autumn 1939 with Russia and Italy in the war as well, so that every front
// has units that trace their supply.
int alliance_of(int n) {
    switch (n) {
    case GERMANY:
    case ITALY: return AXIS;
    case RUSSIA:
    case BRITAIN:
    case FRANCE:
    case POLAND: return ALLIED;
    default: return NEUTRAL;
    }
}

std::string temp_file(const std::string& name, const std::string& text) {
    std::string path = bench::temporary_program_folder() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool at_war(int n) { return n >= 0 && n < NATION_COUNT && alliance_of(n) != NEUTRAL; }

void build_world() {
    const std::string map = std::string(VARNHOLT_SOURCE_DIR) + "/tests/model/data/poland_map.sce";
    if (!hex_grid.read_map(map)) std::abort();
    for (int n = NATION_COUNT - 1; n >= 0; --n) {
        nation* r = new nation;
        r->id = static_cast<unsigned char>(n);
        r->alliance = static_cast<unsigned char>(alliance_of(n));
        r->name = gamefile::format("N%i", n);
        nations.push(r);
    }
    options.set_debug_supply_unit(-1);
    options.set_debug_base_x(-1);
    options.set_debug_trace_x(-1);

    // A base on every city hex; the capitals weigh 2.
    std::string text = "BASES\r\n";
    int count = 0;
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x) {
            if (!hex_grid.is_on_map(x, y) || hex_grid.terrain(x, y) != TERRAIN_CITY) continue;
            bool capital = false;
            for (int n = RUSSIA; n <= ITALY; ++n) capital = capital || capital_hex(n) == hex_pos{x, y};
            text += gamefile::format("City%i %i %i 10 0 %i %i 1 8 0 0 0\r\n", count++, x, y, capital ? 1 : 0,
                                     capital ? 2 : 1);
        }
    text += "ENDBASES\r\n";
    if (!bases.read(temp_file("bases.sce", text))) std::abort();

    std::string supply = "\r\nSUPPLY\r\n";
    for (int c = 0; c < convoy_count; ++c) supply += " 1  2 30 30 30 30 30 10 10  2  0 Convoy \r\n";
    supply += "10  8  6  7  5  4  3 10  8  2  6  5 \r\n";
    if (!supply_net.read_supply(temp_file("supply.sce", supply))) std::abort();

    // A land unit on every third land hex held by a nation at war, with an
    // army group or HARBOR among every eight; two ships per sea zone.
    int id = 1, k = 0;
    for (int y = 0; y < map_rows; ++y)
        for (int x = 0; x < map_columns; ++x) {
            if (!hex_grid.is_on_map(x, y) || hex_grid.is_water(x, y)) continue;
            int n = hex_grid.controller(x, y);
            if (!at_war(n) || k++ % 3 != 0) continue;
            unit* u = new unit;
            u->set_id(id);
            u->set_name(gamefile::format("Unit%i", id));
            u->set_type(id % 8 == 0 ? ARMY_GROUP : id % 8 == 4 ? HARBOR : CORPS);
            u->set_nation(n);
            u->set_status(ON_MAP);
            u->set_position(x, y);
            u->set_supply(8);
            units.push(u);
            ++id;
        }
    for (int zone = 0; zone < 7; ++zone)
        for (int n : {int(GERMANY), int(BRITAIN)}) {
            unit* s = new unit;
            s->set_id(id++);
            s->set_type(ESCORT);
            s->set_nation(n);
            s->set_status(ON_MAP);
            s->set_sea_zone(zone);
            units.push(s);
        }
}

int land_units() {
    int n = 0;
    for (const unit& u : units) n += u.is_on_map() && u.is_land();
    return n;
}

void supply_every_unit() {
    for (unit& u : units) {
        if (!u.is_on_map() || !u.is_land()) continue;
        u.set_supply(supply_net.unit_supply(u.x(), u.y(), u.alliance(), supply_net.trace_limit(), u));
    }
}

void BM_SupplyPartitions(benchmark::State& state) {
    for (auto _ : state) bases.compute_supply_partitions();
    int count = 0;
    for (const base* b = bases.first(); b; b = b->next()) ++count;
    state.counters["bases"] = count;
}
BENCHMARK(BM_SupplyPartitions)->Unit(benchmark::kMillisecond);

// Every unit's supply; each trace takes its own picture of the units.
void BM_SupplyOfEveryUnit(benchmark::State& state) {
    bases.compute_supply_partitions();
    for (auto _ : state) supply_every_unit();
    state.counters["units"] = land_units();
}
BENCHMARK(BM_SupplyOfEveryUnit)->Unit(benchmark::kMillisecond);

// The same with one picture of the units held around the whole pass.
void BM_SupplyOfEveryUnitInOnePass(benchmark::State& state) {
    bases.compute_supply_partitions();
    for (auto _ : state) {
        supply_pass pass;
        supply_every_unit();
    }
    state.counters["units"] = land_units();
}
BENCHMARK(BM_SupplyOfEveryUnitInOnePass)->Unit(benchmark::kMillisecond);

// The full recomputation: all partitions, then every unit's supply.
void BM_FullSupplyRecomputation(benchmark::State& state) {
    for (auto _ : state) {
        supply_pass pass;
        bases.compute_supply_partitions();
        supply_every_unit();
    }
    // What the units got, to see that the traces reach their bases.
    int supplied = 0, partitions = 0;
    for (const unit& u : units) supplied += u.is_on_map() && u.is_land() && u.supply() > 0;
    for (const base& b : bases) partitions = std::max(partitions, b.partition());
    state.counters["supplied units"] = supplied;
    state.counters["last partition"] = partitions;
}
BENCHMARK(BM_FullSupplyRecomputation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    build_world();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    units.clear();
    bases.clear();
    clear_nations();
    return 0;
}

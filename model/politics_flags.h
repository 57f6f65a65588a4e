// Two flags of the politics that the rules below it read: the Russian winter
// has begun, and Russia entered the war this turn. The politics sets them and
// keeps them in its "POLITICS" section (economy/politics_sections.cpp); the
// land rules and the combat values read them here.
#pragma once

struct politics_flag_record {
    bool russian_winter = false;
    bool first_russian_war_turn = false;
};
extern politics_flag_record politics_flags;

// Russia entered the war this turn and is at war.
bool is_first_russian_war_turn();

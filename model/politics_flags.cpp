/*
 * Holds the shared politics flags; the first-turn test also needs Russia at war now.
 */
#include "model/politics_flags.h"

#include "model/nations.h"

politics_flag_record politics_flags;

bool is_first_russian_war_turn() { return politics_flags.first_russian_war_turn && nations.is_at_war(RUSSIA); }

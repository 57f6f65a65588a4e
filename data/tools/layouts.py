"""The layouts of the record lines the scenario tools write, one a record.

The game declares the numbers of each line and their widths once, beside the
section's reader (the unit line in model/unit_list.cpp, the others beside
their records in model/techs.h, model/effects.h, model/skills.h and
model/events.h).
tests/data/tool_layouts_test.cpp holds these layouts to those declarations:
a number the game adds to a line, or a width it changes, fails that test
until the tools write it too."""

# name, id, type, nation, full strength, strength, AP max, APs, efficiency, morale, cost, build time,
# status, x, y, supply, used, order, countdown
UNIT_LINE = "%-15s %3i %2i %2i %3i %3i %2i %2i %3i %3i %2i %2i %2i %2i %2i %3i %2i %3i %2i"
# name, id, area, owner, two prerequisites, researched, effect
TECH_LINE = "%-15s %3i %2i %2i %3i %3i %2i %2i"
EFFECT_LINE = "%2i %2i %2i %2i %3i %2i %2i %2i %2i %2i"
SKILL_LINE = "%2i %3i %2i %2i %2i %2i %2i"
EVENT_LINE = "%2i %2i %2i %2i %2i %2i %3i %2i %3i %3i %2i"


def game_order(rows):
    """The records of a list section in the order the game holds them: the
    game reads a list in the file's order and writes it in its own, and it
    has held these lists in the reverse of the tables' order since the first
    scenario (the order numbers the supply partitions and decides which
    record the rules' searches find first), so the file takes them reversed."""
    return list(reversed(rows))

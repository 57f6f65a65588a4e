// The computer's politics: a computer-played power's war declarations and
// pressure on minor countries.
#pragma once

void ai_politics_for_nation(int power);

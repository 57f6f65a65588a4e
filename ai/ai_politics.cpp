#include "ai/ai_politics.h"

// The computer's politics are still to come: no declaration, no pressure.
void ai_politics_for_nation(int) {}

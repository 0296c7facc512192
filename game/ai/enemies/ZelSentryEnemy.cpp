#include "game/ai/enemies/ZelSentryEnemy.h"

ZelSentryEnemy::ZelSentryEnemy() : ZelShieldEnemy(Kind{"Zel/SentryEnemy.txt", 0.1f, true}) {}

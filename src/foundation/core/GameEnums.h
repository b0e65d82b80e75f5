#pragma once
// Every enumeration family at once, for code written before the split; new code includes the
// family header it uses (BlockEnums.h, EventEnums.h ...). This umbrella goes away soon.
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/LogEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"

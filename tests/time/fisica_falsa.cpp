/* Bodies are not under test here: events only need entities to call. */
#include "physics/fisica.h"

uint32_t fisica_criarCorpo(uint32_t entity, int32_t, int32_t) { return entity; }
const char *fisica_destruirCorpo(uint32_t) { return nullptr; }

// The texts the catalog fixtures translate (never compiled).
#define _(t) t
#define N_(t) t
const char *a = _("Could not open %s");
const char *b = _("Level %d of %d");
const char *c = N_("Pause");
const char *d = _("First line\nsecond line");

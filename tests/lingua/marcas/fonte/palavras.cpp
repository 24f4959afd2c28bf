/* A table of a file format's keywords, which never change with the language
 * (never compiled): the fixed-texts list names the whole file. */
static const char *const PALAVRAS[] = {"Left Shift", "Page Up", "Volume Down"};

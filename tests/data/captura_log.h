/* Log capture shared by the time, entities and data tests. */
#ifndef OLVO_TESTS_DATA_CAPTURA_LOG_H
#define OLVO_TESTS_DATA_CAPTURA_LOG_H

#include <functional>
#include <string>

/* Runs f with the module's log flag at 'S' and the log going to a scratch
   file; puts the flag back to 'N' and returns the lines f wrote. */
std::string captura_log(char &flag, const std::function<void()> &f);

#endif

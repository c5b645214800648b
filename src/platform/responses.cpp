/*
 * Calls a stored response, if any, and returns whether one ran.
 */
#include "platform/responses.h"

bool TResponseTable::run(const std::map<int, TResponse>& table, int id) {
    auto found = table.find(id);
    // Calling an empty std::function throws, so it counts as no response.
    if (found == table.end() || !found->second) return false;
    found->second();
    return true;
}

bool TResponseTable::DispatchTimer() const {
    if (!timer_) return false;
    timer_();
    return true;
}

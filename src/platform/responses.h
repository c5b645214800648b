// Response tables: a window's member functions keyed by command id, control id or timer.
// Commands come from the menu and the key table; control notifications from child
// controls. The two id spaces are separate: command 107 and control 107 do not meet.
#pragma once

#include <functional>
#include <map>

using TResponse = std::function<void()>;

class TResponseTable {
  public:
    void OnCommand(int id, TResponse response) { commands_[id] = std::move(response); }
    void OnControl(int id, TResponse response) { controls_[id] = std::move(response); }
    void OnTimer(TResponse response) { timer_ = std::move(response); }

    template <class W> void OnCommand(int id, W* window, void (W::*member)()) {
        OnCommand(id, [window, member] { (window->*member)(); });
    }
    template <class W> void OnControl(int id, W* window, void (W::*member)()) {
        OnControl(id, [window, member] { (window->*member)(); });
    }
    template <class W> void OnTimer(W* window, void (W::*member)()) {
        OnTimer([window, member] { (window->*member)(); });
    }

    // Each runs the response and returns true, or returns false when there is none.
    bool DispatchCommand(int id) const { return run(commands_, id); }
    bool DispatchControl(int id) const { return run(controls_, id); }
    bool DispatchTimer() const;
    bool HasCommand(int id) const { return commands_.contains(id); }

  private:
    static bool run(const std::map<int, TResponse>& table, int id);

    std::map<int, TResponse> commands_;
    std::map<int, TResponse> controls_;
    TResponse timer_;
};

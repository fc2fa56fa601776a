#pragma once
#include <functional>
#include <string_view>

// An event a lower layer raises and a higher one binds, so the lower one never names the higher:
// one handler at a time. Raising an event nobody has bound does nothing but say so on the debug
// output.
template <typename... Args> class BoundEvent {
public:
    explicit constexpr BoundEvent(std::string_view name) : name(name) {}

    void Bind(std::function<void(Args...)> newHandler) { handler = std::move(newHandler); }
    void Unbind() { handler = nullptr; }
    bool IsBound() const { return static_cast<bool>(handler); }
    void operator()(Args... args) const;

private:
    std::string_view name;
    std::function<void(Args...)> handler;
};

void ReportUnboundEvent(std::string_view name);

template <typename... Args> void BoundEvent<Args...>::operator()(Args... args) const {
    if (!handler) {
        ReportUnboundEvent(name);
        return;
    }
    // A copy: the handler may rebind this very event.
    std::function<void(Args...)> running = handler;
    running(args...);
}

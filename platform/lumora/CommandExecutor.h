#pragma once
// The hall's command executor (global 0x300b): records every command it is asked to run, and
// hands the commands the hall answers itself (a route per command prefix) to whoever set the route.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/ICommandExecutor.h"

namespace lumora {

struct ExecutedCommand {
    std::u16string command;
    uint32_t a = 0, b = 0, c = 0;
    // The command as the hall program prints it: every secret the executor knows hidden.
    std::u16string printable;
};

class CommandExecutor : public ICommandExecutor {
public:
    static constexpr uint32_t kGlobalId = 0x300b;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 0; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    void Reserved4() override {}
    // Records the command (and its printable form); answers 1, or 0 for a null command. The host
    // program prints the printable form.
    int32_t Execute(const char16_t* command, uint32_t a, uint32_t b, uint32_t c) override;
    virtual ~CommandExecutor() = default;

    const std::vector<ExecutedCommand>& Commands() const { return m_commands; }
    void ClearCommands() { m_commands.clear(); }
    void SetObserver(std::function<void(const ExecutedCommand&)> observer) { m_observer = std::move(observer); }
    // A command that starts with prefix is answered by the route, called with the rest of the
    // text after the observer has seen it; an empty route removes the prefix's route.
    using Route = std::function<void(const std::u16string& rest)>;
    void SetRoute(const std::u16string& prefix, Route route);

    // A text that never reaches print, whatever parameter of a command carries it: the hall tells
    // its executor the login key (as the hex a signed link carries) when it logs a player in.
    void HideSecret(std::u16string secret);
    // The text with every secret, letter case aside, replaced by "(hidden)": for what the host
    // program prints of commands and of pages the module opens.
    std::u16string Printable(std::u16string text) const;

private:
    std::vector<std::u16string> m_secrets;
    std::vector<ExecutedCommand> m_commands;
    std::function<void(const ExecutedCommand&)> m_observer;
    std::map<std::u16string, Route> m_routes;
};

}  // namespace lumora

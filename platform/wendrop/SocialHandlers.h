#pragma once
// Every handler class of the social link in the catalogue at once: the hall program registers
// them before the social root is built, since its builder makes the objects that create them.
namespace wendrop {

void RegisterSocialHandlers();

}  // namespace wendrop

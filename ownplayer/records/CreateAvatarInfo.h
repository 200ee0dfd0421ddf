#pragma once
#include "platform/sdk/Record.h"

// The first-avatar creation request of the role-creation wizard; carried whole.
struct CreateAvatarInfo : ByteRecord<1236> {};
static_assert(sizeof(CreateAvatarInfo) == 1236, "CreateAvatarInfo is 1236 bytes");

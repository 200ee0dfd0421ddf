#pragma once
// Live-object counting of this library, kept apart so each class can count itself.
namespace tessaly2::detail {
void CountTimer(int delta);
void CountObject(int delta);
}  // namespace tessaly2::detail

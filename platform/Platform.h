// The platform layer: the operating-system services the engine and the
// environment use, behind interfaces of our own.
#pragma once

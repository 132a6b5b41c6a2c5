// StdAfx.cpp : the source file that includes just the standard headers
// (Visual Studio 2005).

#include "StdAfx.h"

// StdAfx.h : the standard headers of the test program.

#ifndef __TEST_STDAFX_H__
#define __TEST_STDAFX_H__

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define _CRT_SECURE_NO_DEPRECATE
#include <tchar.h>
#endif

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#endif

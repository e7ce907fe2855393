// This program's own stand-in for <winuser.h>: the USER32 subset Embrel
// and its framework use.
#pragma once

#include "windef.h"

// Virtual keys.
#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F6 0x75

// Message box styles and results.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define IDOK 1
#define IDCANCEL 2

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// Formats as Win32 does: %d/%ld/%lx are 32-bit, output stops at 1024
// characters (including the terminator). Returns the characters written.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);

// 0x8000 while the key is down; bit 0 when it was pressed since the last query.
SHORT WINAPI GetAsyncKeyState(int vKey);

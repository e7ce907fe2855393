// A clean window system on a fresh scripted host for every test, and a
// window procedure that records what it gets and answers as told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <windows.h>

#include "support/scripted_host.h"
#include "win32/user_debug.h"

// A handle as the 32-bit value SetClassLongA deals in.
inline DWORD Value(const void* handle) {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(handle));
}

struct Received {
    HWND hwnd;
    UINT msg;
    bool operator==(const Received&) const = default;
};

class User32Test : public ::testing::Test {
protected:
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    void SetUp() override {
        win32::ResetWindowSystem();
        host_ = &test_support::InstallScriptedHost();
        current_ = this;
    }
    void TearDown() override {
        win32::ResetWindowSystem();
        current_ = nullptr;
    }

    // Registers `name` with the recording procedure.
    ATOM Register(const char* name, HBRUSH brush = nullptr, HCURSOR cursor = nullptr,
                  HICON icon = nullptr) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &User32Test::Proc;
        wc.hbrBackground = brush;
        wc.hCursor = cursor;
        wc.hIcon = icon;
        wc.lpszClassName = name;
        return RegisterClassA(&wc);
    }
    HWND Create(const char* cls, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr,
                int id = 0, const char* title = "") {
        return CreateWindowExA(0, cls, title, style, 0, 0, 100, 50, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                               nullptr);
    }
    // Messages received, keeping only those in `which` (all when empty).
    std::vector<UINT> Messages(std::vector<UINT> which = {}) const {
        std::vector<UINT> out;
        for (const Received& r : log_) {
            if (which.empty() || std::find(which.begin(), which.end(), r.msg) != which.end())
                out.push_back(r.msg);
        }
        return out;
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        User32Test* self = current_;
        self->log_.push_back({hwnd, msg});
        if (auto it = self->handlers_.find(msg); it != self->handlers_.end())
            return it->second(hwnd, wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    test_support::ScriptedHost* host_ = nullptr;
    std::vector<Received> log_;
    std::map<UINT, Handler> handlers_;
    static inline User32Test* current_ = nullptr;
};

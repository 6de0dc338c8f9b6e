package com.rickshawroad.game;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, loading SDL2 and the native game (libmain.so). */
public class RickshawActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}

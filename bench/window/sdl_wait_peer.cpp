// The benchmark's peer: an SDL window of the same size that shows one frame and then only
// waits for events, the least a window can cost. With --audio it also plays silence on an
// audio device opened as the frontends open theirs (44100 Hz, 16-bit stereo, blocks of
// 512 frames): what SDL's audio thread alone costs a program that can sound.
#include <SDL2/SDL.h>

#include <cstring>

namespace {

void silence(void*, Uint8* stream, int bytes) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace

int main(int argc, char** argv) {
    const bool audio = argc > 1 && std::strcmp(argv[1], "--audio") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          720, 540, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    if (audio) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = silence;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) return 1;
        SDL_PauseAudioDevice(device, 0);
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}

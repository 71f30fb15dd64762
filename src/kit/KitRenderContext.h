// Kit-internal drawing state shared by the window, pictures and batches: the renderer, the render target,
// the world matrix and the clip rectangle. Only kit sources include this header.
#pragma once

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

class KitRenderContext {
public:
    // The renderer of the open window; null while no window is open.
    static SDL_Renderer *renderer();
    static void bind(SDL_Renderer *renderer);
    static void unbind();

    // Textures die with their renderer, and resets of the device lose what they hold. Pictures keep the values
    // they saw when they made their texture and compare them before drawing.
    static unsigned int rendererSerial();  // changes whenever a renderer is bound or unbound
    static unsigned int textureLosses();   // device resets: every texture's content is gone
    static unsigned int targetLosses();    // device or target resets: render targets' content is gone
    // The window reports SDL_RENDER_DEVICE_RESET (allTextures) and SDL_RENDER_TARGETS_RESET here.
    static void contentLost(bool allTextures);

    // The texture drawn into (null: the window's back buffer). Switching re-applies the clip.
    static void setTarget(SDL_Texture *target);
    static SDL_Texture *target();

    // While on, what is drawn into the window's back buffer is dropped before it reaches the renderer; render
    // targets still draw, since their pictures are used later. Binding a renderer turns it off.
    static void setWindowDrawsDiscarded(bool on);
    static bool windowDrawsDiscarded();

    // A small white texture: untextured drawing goes through it, since renderers ignore the blend mode of
    // untextured geometry. Null without a renderer.
    static SDL_Texture *whiteTexture();

    // World matrix in row-vector layout: x' = x*m[0] + y*m[4] + m[12], y' = x*m[1] + y*m[5] + m[13].
    static void setWorldMatrix(const float m[16]);
    static const float *worldMatrix();
    static void resetWorldMatrix();
    static void transform(float x, float y, float &outX, float &outY);
    static bool isIdentity();

    // Scissoring in target pixels; x2/y2 exclusive.
    static void setClip(bool on, int x1, int y1, int x2, int y2);
    static void applyClip();

    // A rectangle of the window (target pixels, before the clip) in `color` blended normally over what is there,
    // written straight into the software renderer's window pixels with the renderer's own arithmetic, and with
    // ordinary stores (the renderer's fill streams past the cache what the next draws read back); false, with
    // nothing drawn, where that does not apply (another renderer, a render target, a scaled view). True, with
    // nothing drawn, while window draws are discarded.
    static bool fillWindowRect(const SDL_Rect &rect, const SDL_Color &color);

    // Hands triangles to the renderer after the world matrix, with the given texture (null: untextured).
    static void drawGeometry(SDL_Texture *texture, SDL_Vertex *vertices, int vertexCount,
                             const int *indices, int indexCount);
};

// The 3-D pass over the window: a world matrix, a look-at view and an orthographic projection that together
// carry model space to window pixels, and the light colour that tints the models drawn while the stage is begun.
//
// Placing a model on the 2D scene: project the scene's view size, look from (0, 0, -200) at the origin with
// y up, keep the whole window as viewport, and translate the model by (x - view centre x, view centre y - y);
// its origin then lands on the pixel where the scene draws the scene point (x, y). Model y points up.
#pragma once

class KitWindow;

class KitStage {
public:
    // Starts with the projection of the window's size, the view from (0, 0, -200) at the origin with y up, an
    // identity world, the whole window as viewport and a white light: a model unit is a pixel and the origin
    // is the window's centre.
    explicit KitStage(KitWindow *window);
    ~KitStage();  // ends the pass when it is still begun
    KitStage(const KitStage &) = delete;
    KitStage &operator=(const KitStage &) = delete;

    // A width x height extent around the view axis fills the viewport. Depth neither orders nor clips, so
    // there are no near and far planes.
    void setOrthographic(float width, float height);
    // Left-handed view from the eye towards the target.
    void setLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                   float upY, float upZ);
    // Model space to world space, row-vector layout with the translation in elements 12..14.
    void setWorldMatrix(const float matrix[16]);
    // The window rectangle, in pixels, that the projection fills; a clip narrows it.
    void setViewport(float x, float y, float width, float height);
    // Multiplies the material colours of what is drawn; components 0..1.
    void setLightColor(float r, float g, float b);

    // Models draw through the begun stage; beginning another stage ends this one's pass.
    void beginStage();
    void endStage();

private:
    friend class KitModel;

    // The stage models draw through; null outside a pass.
    static const KitStage *active();
    void toPixels(const float position[3], float &outX, float &outY) const;
    const float *lightColor() const { return mLight; }
    void combine();

    float mWorld[16];
    float mView[16];
    float mProjection[16];
    float mViewport[16];
    float mToPixels[16];  // world x view x projection x viewport
    float mLight[3] = {1, 1, 1};
};

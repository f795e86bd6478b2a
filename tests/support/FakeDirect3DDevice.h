/*
 * Stands between a presenter and a real Direct3D 9 device and plays out device loss without the
 * real device being lost. A small state, moved by the test through lose and allowReset and by the
 * outcome of Reset, decides whether Present, TestCooperativeLevel and Reset are answered here or
 * passed on. The usual path is lose, then allowReset, then a Reset that succeeds and makes the
 * device work again. Counters record what the presenter tried, and the reference count tells when
 * it let go of the device.
 */
#pragma once
// A Direct3D 9 device of the tests' own over a real one: every call goes to the real device
// except those that a lost device answers differently, so that a test can lose the device
// (as leaving full screen, locking the screen or another program's exclusive mode do) and
// count the frames presented.

#include "core/Win32.h"

#include <d3d9.h>

// One method that the real device answers as it is.
#define FAKE_FORWARD(type, name, parameters, arguments) \
    STDMETHOD_(type, name) parameters override { return m_real->name arguments; }

// Only the calls declared by hand below look at the state or the counters. The forwarded ones
// reach the real device even while this one plays lost, so creating a texture or drawing can still
// succeed then. Objects obtained through them are the real ones: GetDirect3D hands out the real
// interface, and a Present made on a swap chain from GetSwapChain is neither counted nor refused.
// Since the forwards are overrides, a signature that differs from the interface's fails to
// compile. After the last Release there is no real device behind them, so they must not be called
// any more.
class FakeDirect3DDevice : public IDirect3DDevice9 {
public:
    // Takes over the reference that the caller got from creating the real device: no AddRef is
    // made here, and the last Release of this object gives that reference back. The pointer must
    // not be null, as the forwarded calls use it without a check. FakeDirect3D::CreateDevice meets
    // this by building the object only after the real creation succeeded.
    explicit FakeDirect3DDevice(IDirect3DDevice9* real) : m_real(real) {}
    // A copy would hold the same real device without a reference of its own, and both would
    // release it when their counts ran out.
    FakeDirect3DDevice(const FakeDirect3DDevice&) = delete;
    FakeDirect3DDevice& operator=(const FakeDirect3DDevice&) = delete;

    // Lost: Present, TestCooperativeLevel and Reset answer D3DERR_DEVICELOST.
    void lose() { m_state = lost; }
    // Lost, but ready to be reset: TestCooperativeLevel answers D3DERR_DEVICENOTRESET, and a
    // Reset that the real device takes brings it back.
    void allowReset() { m_state = resettable; }
    // True in both the lost and the resettable state, so it stays true after allowReset until a
    // Reset succeeds. It tells only the state played here: if the real device is lost by itself,
    // TestCooperativeLevel passes that answer on while this still says false.
    bool isLost() const { return m_state != working; }
    // The real pointer is cleared only when the count of references drops to 0, so this tells a
    // test that the presenter gave back every reference it held. The object itself is still there
    // to be asked, because Release does not delete it.
    bool isReleased() const { return m_real == nullptr; }

    // Counted before the state is looked at, so this is frames tried, not frames shown. With three
    // presents, a lose and two more presents it reads 5, of which the real device got 3.
    int presents = 0;               // Present calls, lost or not
    // Includes the resets refused here and those the real device fails; a Reset while lost, then
    // allowReset and a Reset that succeeds make 2.
    int resets = 0;                 // Reset calls
    // Counted in each state, so a test can see that the presenter goes on polling while the device
    // is lost.
    int levelTests = 0;             // TestCooperativeLevel calls
    // A failure here is what a ready Reset answers instead; D3DERR_DEVICELOST also leaves the
    // device lost again, as one whose screen is taken once more while it is reset.
    HRESULT resetAnswer = D3D_OK;
    // Starts at 1 for the reference that CreateDevice hands to its caller. It is separate from the
    // real device's own count, which this object's AddRef leaves alone.
    LONG references = 1;

    // Refuses each interface, IUnknown included, and leaves the caller's pointer unwritten, so a
    // caller must go by the result.
    STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHOD_(ULONG, AddRef)() override { return ULONG(++references); }
    // Passes on to the real device only once, when the count reaches 0, and then clears the
    // pointer so that a further call can't release it again. The memory of this object belongs to
    // whoever made it, which for devices from FakeDirect3D is its list.
    STDMETHOD_(ULONG, Release)() override;
    // Answers from the played state while lost or resettable; while working, the real device's own
    // answer goes through, which can be a failure too.
    STDMETHOD(TestCooperativeLevel)() override;
    // The checks run in a fixed order. While lost it fails whatever resetAnswer holds; next a
    // failure in resetAnswer is returned without touching the real device; only then is the real
    // Reset made, and its success alone sets the state to working. With resetAnswer at
    // D3DERR_DEVICELOST, a Reset after allowReset falls back to lost, so the test must call
    // allowReset again and put resetAnswer back to D3D_OK before one can succeed.
    STDMETHOD(Reset)(D3DPRESENT_PARAMETERS* parameters) override;
    // Passed on only in the working state. A device that is merely ready for a reset still answers
    // D3DERR_DEVICELOST, so frames resume after a successful Reset and not before.
    STDMETHOD(Present)(const RECT* source, const RECT* dest, HWND window, const RGNDATA* region) override;

    // clang-format off
    FAKE_FORWARD(UINT, GetAvailableTextureMem, (), ())
    FAKE_FORWARD(HRESULT, EvictManagedResources, (), ())
    FAKE_FORWARD(HRESULT, GetDirect3D, (IDirect3D9** a), (a))
    FAKE_FORWARD(HRESULT, GetDeviceCaps, (D3DCAPS9* a), (a))
    FAKE_FORWARD(HRESULT, GetDisplayMode, (UINT a, D3DDISPLAYMODE* b), (a, b))
    FAKE_FORWARD(HRESULT, GetCreationParameters, (D3DDEVICE_CREATION_PARAMETERS* a), (a))
    FAKE_FORWARD(HRESULT, SetCursorProperties, (UINT a, UINT b, IDirect3DSurface9* c), (a, b, c))
    FAKE_FORWARD(void, SetCursorPosition, (int a, int b, DWORD c), (a, b, c))
    FAKE_FORWARD(WINBOOL, ShowCursor, (WINBOOL a), (a))
    FAKE_FORWARD(HRESULT, CreateAdditionalSwapChain, (D3DPRESENT_PARAMETERS* a, IDirect3DSwapChain9** b), (a, b))
    FAKE_FORWARD(HRESULT, GetSwapChain, (UINT a, IDirect3DSwapChain9** b), (a, b))
    FAKE_FORWARD(UINT, GetNumberOfSwapChains, (), ())
    FAKE_FORWARD(HRESULT, GetBackBuffer, (UINT a, UINT b, D3DBACKBUFFER_TYPE c, IDirect3DSurface9** d), (a, b, c, d))
    FAKE_FORWARD(HRESULT, GetRasterStatus, (UINT a, D3DRASTER_STATUS* b), (a, b))
    FAKE_FORWARD(HRESULT, SetDialogBoxMode, (WINBOOL a), (a))
    FAKE_FORWARD(void, SetGammaRamp, (UINT a, DWORD b, const D3DGAMMARAMP* c), (a, b, c))
    FAKE_FORWARD(void, GetGammaRamp, (UINT a, D3DGAMMARAMP* b), (a, b))
    FAKE_FORWARD(HRESULT, CreateTexture,
        (UINT a, UINT b, UINT c, DWORD d, D3DFORMAT e, D3DPOOL f, IDirect3DTexture9** g, HANDLE* h),
        (a, b, c, d, e, f, g, h))
    FAKE_FORWARD(HRESULT, CreateVolumeTexture,
        (UINT a, UINT b, UINT c, UINT d, DWORD e, D3DFORMAT f, D3DPOOL g, IDirect3DVolumeTexture9** h, HANDLE* i),
        (a, b, c, d, e, f, g, h, i))
    FAKE_FORWARD(HRESULT, CreateCubeTexture,
        (UINT a, UINT b, DWORD c, D3DFORMAT d, D3DPOOL e, IDirect3DCubeTexture9** f, HANDLE* g),
        (a, b, c, d, e, f, g))
    FAKE_FORWARD(HRESULT, CreateVertexBuffer,
        (UINT a, DWORD b, DWORD c, D3DPOOL d, IDirect3DVertexBuffer9** e, HANDLE* f),
        (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, CreateIndexBuffer,
        (UINT a, DWORD b, D3DFORMAT c, D3DPOOL d, IDirect3DIndexBuffer9** e, HANDLE* f),
        (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, CreateRenderTarget,
        (UINT a, UINT b, D3DFORMAT c, D3DMULTISAMPLE_TYPE d, DWORD e, WINBOOL f, IDirect3DSurface9** g, HANDLE* h),
        (a, b, c, d, e, f, g, h))
    FAKE_FORWARD(HRESULT, CreateDepthStencilSurface,
        (UINT a, UINT b, D3DFORMAT c, D3DMULTISAMPLE_TYPE d, DWORD e, WINBOOL f, IDirect3DSurface9** g, HANDLE* h),
        (a, b, c, d, e, f, g, h))
    FAKE_FORWARD(HRESULT, UpdateSurface, (IDirect3DSurface9* a, const RECT* b, IDirect3DSurface9* c, const POINT* d),
        (a, b, c, d))
    FAKE_FORWARD(HRESULT, UpdateTexture, (IDirect3DBaseTexture9* a, IDirect3DBaseTexture9* b), (a, b))
    FAKE_FORWARD(HRESULT, GetRenderTargetData, (IDirect3DSurface9* a, IDirect3DSurface9* b), (a, b))
    FAKE_FORWARD(HRESULT, GetFrontBufferData, (UINT a, IDirect3DSurface9* b), (a, b))
    FAKE_FORWARD(HRESULT, StretchRect,
        (IDirect3DSurface9* a, const RECT* b, IDirect3DSurface9* c, const RECT* d, D3DTEXTUREFILTERTYPE e),
        (a, b, c, d, e))
    FAKE_FORWARD(HRESULT, ColorFill, (IDirect3DSurface9* a, const RECT* b, D3DCOLOR c), (a, b, c))
    FAKE_FORWARD(HRESULT, CreateOffscreenPlainSurface,
        (UINT a, UINT b, D3DFORMAT c, D3DPOOL d, IDirect3DSurface9** e, HANDLE* f),
        (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, SetRenderTarget, (DWORD a, IDirect3DSurface9* b), (a, b))
    FAKE_FORWARD(HRESULT, GetRenderTarget, (DWORD a, IDirect3DSurface9** b), (a, b))
    FAKE_FORWARD(HRESULT, SetDepthStencilSurface, (IDirect3DSurface9* a), (a))
    FAKE_FORWARD(HRESULT, GetDepthStencilSurface, (IDirect3DSurface9** a), (a))
    FAKE_FORWARD(HRESULT, BeginScene, (), ())
    FAKE_FORWARD(HRESULT, EndScene, (), ())
    FAKE_FORWARD(HRESULT, Clear, (DWORD a, const D3DRECT* b, DWORD c, D3DCOLOR d, float e, DWORD f), (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, SetTransform, (D3DTRANSFORMSTATETYPE a, const D3DMATRIX* b), (a, b))
    FAKE_FORWARD(HRESULT, GetTransform, (D3DTRANSFORMSTATETYPE a, D3DMATRIX* b), (a, b))
    FAKE_FORWARD(HRESULT, MultiplyTransform, (D3DTRANSFORMSTATETYPE a, const D3DMATRIX* b), (a, b))
    FAKE_FORWARD(HRESULT, SetViewport, (const D3DVIEWPORT9* a), (a))
    FAKE_FORWARD(HRESULT, GetViewport, (D3DVIEWPORT9* a), (a))
    FAKE_FORWARD(HRESULT, SetMaterial, (const D3DMATERIAL9* a), (a))
    FAKE_FORWARD(HRESULT, GetMaterial, (D3DMATERIAL9* a), (a))
    FAKE_FORWARD(HRESULT, SetLight, (DWORD a, const D3DLIGHT9* b), (a, b))
    FAKE_FORWARD(HRESULT, GetLight, (DWORD a, D3DLIGHT9* b), (a, b))
    FAKE_FORWARD(HRESULT, LightEnable, (DWORD a, WINBOOL b), (a, b))
    FAKE_FORWARD(HRESULT, GetLightEnable, (DWORD a, WINBOOL* b), (a, b))
    FAKE_FORWARD(HRESULT, SetClipPlane, (DWORD a, const float* b), (a, b))
    FAKE_FORWARD(HRESULT, GetClipPlane, (DWORD a, float* b), (a, b))
    FAKE_FORWARD(HRESULT, SetRenderState, (D3DRENDERSTATETYPE a, DWORD b), (a, b))
    FAKE_FORWARD(HRESULT, GetRenderState, (D3DRENDERSTATETYPE a, DWORD* b), (a, b))
    FAKE_FORWARD(HRESULT, CreateStateBlock, (D3DSTATEBLOCKTYPE a, IDirect3DStateBlock9** b), (a, b))
    FAKE_FORWARD(HRESULT, BeginStateBlock, (), ())
    FAKE_FORWARD(HRESULT, EndStateBlock, (IDirect3DStateBlock9** a), (a))
    FAKE_FORWARD(HRESULT, SetClipStatus, (const D3DCLIPSTATUS9* a), (a))
    FAKE_FORWARD(HRESULT, GetClipStatus, (D3DCLIPSTATUS9* a), (a))
    FAKE_FORWARD(HRESULT, GetTexture, (DWORD a, IDirect3DBaseTexture9** b), (a, b))
    FAKE_FORWARD(HRESULT, SetTexture, (DWORD a, IDirect3DBaseTexture9* b), (a, b))
    FAKE_FORWARD(HRESULT, GetTextureStageState, (DWORD a, D3DTEXTURESTAGESTATETYPE b, DWORD* c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetTextureStageState, (DWORD a, D3DTEXTURESTAGESTATETYPE b, DWORD c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetSamplerState, (DWORD a, D3DSAMPLERSTATETYPE b, DWORD* c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetSamplerState, (DWORD a, D3DSAMPLERSTATETYPE b, DWORD c), (a, b, c))
    FAKE_FORWARD(HRESULT, ValidateDevice, (DWORD* a), (a))
    FAKE_FORWARD(HRESULT, SetPaletteEntries, (UINT a, const PALETTEENTRY* b), (a, b))
    FAKE_FORWARD(HRESULT, GetPaletteEntries, (UINT a, PALETTEENTRY* b), (a, b))
    FAKE_FORWARD(HRESULT, SetCurrentTexturePalette, (UINT a), (a))
    FAKE_FORWARD(HRESULT, GetCurrentTexturePalette, (UINT* a), (a))
    FAKE_FORWARD(HRESULT, SetScissorRect, (const RECT* a), (a))
    FAKE_FORWARD(HRESULT, GetScissorRect, (RECT* a), (a))
    FAKE_FORWARD(HRESULT, SetSoftwareVertexProcessing, (WINBOOL a), (a))
    FAKE_FORWARD(WINBOOL, GetSoftwareVertexProcessing, (), ())
    FAKE_FORWARD(HRESULT, SetNPatchMode, (float a), (a))
    FAKE_FORWARD(float, GetNPatchMode, (), ())
    FAKE_FORWARD(HRESULT, DrawPrimitive, (D3DPRIMITIVETYPE a, UINT b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, DrawIndexedPrimitive, (D3DPRIMITIVETYPE a, INT b, UINT c, UINT d, UINT e, UINT f),
        (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, DrawPrimitiveUP, (D3DPRIMITIVETYPE a, UINT b, const void* c, UINT d), (a, b, c, d))
    FAKE_FORWARD(HRESULT, DrawIndexedPrimitiveUP,
        (D3DPRIMITIVETYPE a, UINT b, UINT c, UINT d, const void* e, D3DFORMAT f, const void* g, UINT h),
        (a, b, c, d, e, f, g, h))
    FAKE_FORWARD(HRESULT, ProcessVertices,
        (UINT a, UINT b, UINT c, IDirect3DVertexBuffer9* d, IDirect3DVertexDeclaration9* e, DWORD f),
        (a, b, c, d, e, f))
    FAKE_FORWARD(HRESULT, CreateVertexDeclaration, (const D3DVERTEXELEMENT9* a, IDirect3DVertexDeclaration9** b),
        (a, b))
    FAKE_FORWARD(HRESULT, SetVertexDeclaration, (IDirect3DVertexDeclaration9* a), (a))
    FAKE_FORWARD(HRESULT, GetVertexDeclaration, (IDirect3DVertexDeclaration9** a), (a))
    FAKE_FORWARD(HRESULT, SetFVF, (DWORD a), (a))
    FAKE_FORWARD(HRESULT, GetFVF, (DWORD* a), (a))
    FAKE_FORWARD(HRESULT, CreateVertexShader, (const DWORD* a, IDirect3DVertexShader9** b), (a, b))
    FAKE_FORWARD(HRESULT, SetVertexShader, (IDirect3DVertexShader9* a), (a))
    FAKE_FORWARD(HRESULT, GetVertexShader, (IDirect3DVertexShader9** a), (a))
    FAKE_FORWARD(HRESULT, SetVertexShaderConstantF, (UINT a, const float* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetVertexShaderConstantF, (UINT a, float* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetVertexShaderConstantI, (UINT a, const int* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetVertexShaderConstantI, (UINT a, int* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetVertexShaderConstantB, (UINT a, const WINBOOL* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetVertexShaderConstantB, (UINT a, WINBOOL* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetStreamSource, (UINT a, IDirect3DVertexBuffer9* b, UINT c, UINT d), (a, b, c, d))
    FAKE_FORWARD(HRESULT, GetStreamSource, (UINT a, IDirect3DVertexBuffer9** b, UINT* c, UINT* d), (a, b, c, d))
    FAKE_FORWARD(HRESULT, SetStreamSourceFreq, (UINT a, UINT b), (a, b))
    FAKE_FORWARD(HRESULT, GetStreamSourceFreq, (UINT a, UINT* b), (a, b))
    FAKE_FORWARD(HRESULT, SetIndices, (IDirect3DIndexBuffer9* a), (a))
    FAKE_FORWARD(HRESULT, GetIndices, (IDirect3DIndexBuffer9** a), (a))
    FAKE_FORWARD(HRESULT, CreatePixelShader, (const DWORD* a, IDirect3DPixelShader9** b), (a, b))
    FAKE_FORWARD(HRESULT, SetPixelShader, (IDirect3DPixelShader9* a), (a))
    FAKE_FORWARD(HRESULT, GetPixelShader, (IDirect3DPixelShader9** a), (a))
    FAKE_FORWARD(HRESULT, SetPixelShaderConstantF, (UINT a, const float* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetPixelShaderConstantF, (UINT a, float* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetPixelShaderConstantI, (UINT a, const int* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetPixelShaderConstantI, (UINT a, int* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, SetPixelShaderConstantB, (UINT a, const WINBOOL* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, GetPixelShaderConstantB, (UINT a, WINBOOL* b, UINT c), (a, b, c))
    FAKE_FORWARD(HRESULT, DrawRectPatch, (UINT a, const float* b, const D3DRECTPATCH_INFO* c), (a, b, c))
    FAKE_FORWARD(HRESULT, DrawTriPatch, (UINT a, const float* b, const D3DTRIPATCH_INFO* c), (a, b, c))
    FAKE_FORWARD(HRESULT, DeletePatch, (UINT a), (a))
    FAKE_FORWARD(HRESULT, CreateQuery, (D3DQUERYTYPE a, IDirect3DQuery9** b), (a, b))
    // clang-format on

private:
    // lose leads to lost and allowReset to resettable from any state, as neither checks the
    // present one. Reset leads from resettable to working on success, or back to lost when
    // resetAnswer says so; any other failure leaves the state as it was. Nothing leaves lost by
    // itself: without allowReset, each Reset is refused.
    enum State { working, lost, resettable };

    // Not null from construction to the last Release, and null from then on; isReleased rests on
    // this. There is no destructor to release it, so the holder's last Release is what frees the
    // real device.
    IDirect3DDevice9* m_real;   // owned; released with the last reference
    // A new device works at once, so a test that never calls lose sees the real device's answers.
    State m_state = working;
};

#undef FAKE_FORWARD

// The node program of the web build: what the browser would give SDL and the game.
if (typeof navigator === 'undefined') globalThis.navigator = { language: 'en-US', languages: ['en-US'], userAgent: 'node' };
